/*
 * Registers the title screen's sprites, each drawn from plain shapes by a painter that gets a
 * canvas and a frame number. title_sprites_register passes sizes, origins, frame counts and speeds
 * to make_sprite along with the painter. The painters hold no state between frames: each picture
 * follows from the frame number alone, so frames can be painted in any order. The three switches
 * go through make_switch, which joins a glyph with a shared toggle.
 */
#include "assets/title_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "assets/palette.h"
#include "assets/sprite_index.h"
#include "assets/sprite_maker.h"

namespace {

using assets::Canvas;
using assets::rgb;
using assets::rgba;
namespace pal = assets::palette;

constexpr double pi = std::numbers::pi;

void paint_information_icon(Canvas& c, int) {
    c.fill_circle(15.5, 15.5, 14, pal::blue);
    c.fill_circle(15.5, 15.5, 11.5, assets::shade(pal::blue, 1.25));
    c.fill_circle(15.5, 8.5, 2.2, pal::white);
    c.fill_rect(14, 13, 17, 23, pal::white);
    c.fill_rect(12, 13, 14, 14, pal::white);
    c.fill_rect(12, 22, 19, 23, pal::white);
    c.outline_opaque(pal::ink);
}

// A square tower seen from the side while it turns: each frame the four corners sit a
// further step round, and the faces that look at the viewer are drawn, lit from the left.
constexpr int building_frames = 16;
constexpr int building_width = 72;
constexpr int building_height = 132;

void paint_building(Canvas& c, int frame) {
    const double cx = building_width / 2.0;
    const double corner = 31;   // centre to corner, seen from above
    const int top = 20, bottom = building_height - 4;
    const double turn = (pi / 2) * frame / building_frames;   // a quarter turn repeats the look
    // Corners a and b span face k, whose normal points halfway between them; a negative sine means
    // it faces the viewer. At frame 0 only k = 2 passes, with its normal at 270 degrees, and it
    // spans x from about 14 to 58.
    for (int k = 0; k < 4; ++k) {
        double a = turn + pi / 4 + k * pi / 2;
        double b = a + pi / 2;
        double normal = a + pi / 4;
        if (std::sin(normal) > -0.01) continue;   // facing away
        double xa = cx + corner * std::cos(a), xb = cx + corner * std::cos(b);
        double left = std::min(xa, xb), right = std::max(xa, xb);
        // Width shrinks with the sine of the normal. In 16 frames the narrowest face drawn is
        // about 4 pixels wide, so this guard matters only for a finer turn.
        if (right - left < 1) continue;
        // Runs from about 1.1 for a face turned left, through 0.75 head on, to about 0.4 for one
        // turned right.
        double light = 0.75 + 0.35 * -std::cos(normal);
        c.fill_rect(static_cast<int>(std::lround(left)), top, static_cast<int>(std::lround(right)) - 1,
                    bottom, assets::shade(pal::wall_top, light));
        // Three columns of windows, squeezed with the face as it turns away.
        for (double across : {0.2, 0.5, 0.8}) {
            double wx = xa + (xb - xa) * across;
            double half = std::max(0.5, (right - left) * 0.09);
            for (int row = 0, wy = top + 6; wy + 5 < bottom - 6; ++row, wy += 11) {
                // The pattern depends on face, row and column but not on the frame, so windows
                // keep their state while a face turns. For k = 2 and the middle column, row 2
                // gives 14 + 6 + 5 = 25 and stays dark.
                bool lit = (row * 7 + k * 3 + static_cast<int>(across * 10)) % 5 != 0;
                rgba glass = lit ? pal::yellow : assets::shade(pal::glass, 0.6);
                c.fill_rect(static_cast<int>(std::lround(wx - half)), wy,
                            static_cast<int>(std::lround(wx + half)), wy + 5, glass);
            }
        }
        // For a visible face xa is the left end, so this marks the left corner and, when two faces
        // show, the one between them.
        c.line(xa, top, xa, bottom, assets::shade(pal::wall, 0.7));
    }
    // Roof and mast, with a warning light that blinks as the tower turns.
    c.fill_rect(8, top - 3, building_width - 9, top, pal::wall);
    c.line(cx, 3, cx, top - 3, pal::metal, 2);
    c.fill_circle(cx, 4, 3, frame % 8 < 4 ? pal::red : assets::shade(pal::red, 0.45));
    c.outline_opaque(pal::ink);
}

// A four-pointed star that flares and fades over the frames.
void paint_twinkle(Canvas& c, int frame, int frames, double reach) {
    const double mid = (c.width() - 1) / 2.0;
    // The + 1 terms keep the first and last frame above zero. With 6 frames and a reach of 6 the
    // arm goes through about 2.6, 4.7 and 5.8, then back down the same way. Reach has to stay
    // below mid so that the tips fit on the canvas.
    double grow = std::sin(pi * (frame + 1) / (frames + 1));
    double arm = std::max(1.0, reach * grow);
    double thick = std::max(1.0, arm / 4);
    c.line(mid - arm, mid, mid + arm, mid, pal::white, thick);
    c.line(mid, mid - arm, mid, mid + arm, pal::white, thick);
    double diagonal = arm * 0.45;
    c.line(mid - diagonal, mid - diagonal, mid + diagonal, mid + diagonal, pal::gold, 1);
    c.line(mid - diagonal, mid + diagonal, mid + diagonal, mid - diagonal, pal::gold, 1);
    c.fill_circle(mid, mid, std::max(1.0, thick), pal::gold);
}

// The switch part shared by the three icons: a track with a knob, left and red when off,
// right and green when on.
constexpr int switch_width = 88;
constexpr int switch_height = 40;

void paint_toggle(Canvas& c, bool on) {
    // Starting at x = 46 leaves the left part to the glyph, whose coordinates end at 38. The
    // radius is 9.5, so the bar runs from 55 to 76 and meets the round ends centred at 55.5 and
    // 75.5.
    const int left = 46, right = switch_width - 3, top = 10, bottom = 29;
    const double radius = (bottom - top) / 2.0;
    rgba track = on ? pal::green : assets::shade(pal::red, 0.8);
    c.fill_rect(left + static_cast<int>(radius), top, right - static_cast<int>(radius), bottom, track);
    c.fill_circle(left + radius, top + radius, radius, track);
    c.fill_circle(right - radius, top + radius, radius, track);
    double knob_x = on ? right - radius : left + radius;
    c.fill_circle(knob_x, top + radius, radius - 2, pal::white);
}

void paint_speaker(Canvas& c, bool on) {
    c.fill_rect(4, 14, 11, 25, pal::metal);
    c.fill_triangle(11, 14, 22, 5, 22, 34, pal::metal);
    c.fill_rect(11, 14, 14, 25, pal::metal);
    if (on) {
        c.line(27, 13, 30, 19.5, pal::white, 2);
        c.line(30, 19.5, 27, 26, pal::white, 2);
        c.line(32, 8, 37, 19.5, pal::white, 2);
        c.line(37, 19.5, 32, 31, pal::white, 2);
    } else {
        c.line(27, 13, 37, 26, pal::red, 3);
        c.line(27, 26, 37, 13, pal::red, 3);
    }
}

void paint_note(Canvas& c, bool on) {
    rgba ink_colour = on ? pal::gold : pal::metal;
    c.fill_circle(9, 30, 5, ink_colour);
    c.fill_circle(29, 26, 5, ink_colour);
    c.line(13, 30, 13, 8, ink_colour, 2);
    c.line(33, 26, 33, 4, ink_colour, 2);
    c.line(13, 8, 33, 4, ink_colour, 4);
    if (!on) c.line(3, 36, 38, 2, pal::red, 3);
}

void paint_monitor(Canvas& c, bool on) {
    c.fill_rect(2, 4, 37, 29, pal::metal);
    c.fill_rect(5, 7, 34, 26, on ? assets::shade(pal::glass, 0.9) : assets::shade(pal::glass, 0.35));
    c.fill_rect(17, 30, 22, 33, pal::metal);
    c.fill_rect(11, 34, 28, 36, pal::metal);
    // Corner marks: pointing out when full screen, in when windowed.
    const int d = on ? 0 : 4;
    c.line(7 + d, 9 + d, 13 + d, 9 + d, pal::white, 2);
    c.line(7 + d, 9 + d, 7 + d, 14 + d, pal::white, 2);
    c.line(32 - d, 24 - d, 26 - d, 24 - d, pal::white, 2);
    c.line(32 - d, 24 - d, 32 - d, 19 - d, pal::white, 2);
}

using GlyphPainter = void (*)(Canvas&, bool);

void make_switch(int index, const char* name, GlyphPainter glyph) {
    // Speed 0 stops the frames from advancing by themselves: the frame is the switch's state, to
    // be picked by whoever draws it.
    assets::make_sprite(index, {name, switch_width, switch_height, 0, 0, 2, 0, {}},
                        [glyph](Canvas& c, int frame) {
                            glyph(c, frame == 1);
                            paint_toggle(c, frame == 1);
                            c.outline_opaque(pal::ink);
                        });
}

}  // namespace

void title_sprites_register() {
    assets::make_sprite(spr::spr_information_icon, {"spr_information_icon", 32, 32, 0, 0, 1, 0, {}},
                        paint_information_icon);
    assets::make_sprite(spr::spr_spinning_building,
                        {"spr_spinning_building", building_width, building_height,
                         building_width / 2.0, building_height / 2.0, building_frames, 0.2, {}},
                        paint_building);
    // Being constexpr, the counts can be read in the lambdas without a capture. Odd sizes give the
    // stars a centre pixel, which is also the origin: 7 of 15 and 14 of 29.
    constexpr int small_frames = 6, big_frames = 8;
    assets::make_sprite(spr::spr_twinkle_small, {"spr_twinkle_small", 15, 15, 7, 7, small_frames, 0.3, {}},
                        [](Canvas& c, int f) { paint_twinkle(c, f, small_frames, 6); });
    assets::make_sprite(spr::spr_twinkle_big, {"spr_twinkle_big", 29, 29, 14, 14, big_frames, 0.3, {}},
                        [](Canvas& c, int f) { paint_twinkle(c, f, big_frames, 13); });
    make_switch(spr::spr_switch_sound_fx, "spr_switch_sound_fx", paint_speaker);
    make_switch(spr::spr_switch_music, "spr_switch_music", paint_note);
    make_switch(spr::spr_switch_fullscreen, "spr_switch_fullscreen", paint_monitor);
}
