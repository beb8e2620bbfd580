/*
 * Paints shots, explosions, the timed bomb, the grenade and flying fragments, and registers them
 * with their frame counts and masks. Animated painters derive everything from the frame number and
 * keep no state between frames, so the same frame gives the same picture again. Explosions are
 * computed pixel by pixel from a precomputed grid of distances and angles, while the others are
 * built from a few shapes. Frame counts and explosion sizes are shared constants because the
 * painters and the registration must agree on them.
 */
#include "assets/shot_sprites.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "assets/palette.h"
#include "assets/sprite_index.h"
#include "assets/sprite_maker.h"

namespace assets {

namespace {

using namespace palette;

constexpr int small_explosion_frames = 10, big_explosion_frames = 16;
constexpr int small_explosion_size = 40, big_explosion_size = 96;
// Ties the registration to the display: paint_bomb counts down from bomb_frames - 1, so digit_rows
// needs a pattern for each number from there to 0.
constexpr int bomb_frames = 6;   // three seconds of fuse
constexpr int grenade_frames = 4;
constexpr gm::MaskRect whole_image{};

// Fire colours from the hottest down, then smoke.
constexpr rgba fire_white = rgb(255, 250, 215);
constexpr rgba fire_yellow = rgb(255, 214, 70);
constexpr rgba fire_orange = rgb(250, 130, 30);
constexpr rgba fire_red = rgb(200, 50, 25);
constexpr rgba smoke = rgb(70, 62, 60);

// Alpha sits in the lowest byte, so the mask keeps the colour and clears the old alpha. An alpha
// of 0.6 becomes 153; values outside 0 to 1 are clamped, which the smoke relies on when its
// formula exceeds 1.
rgba with_alpha(rgba colour, double alpha) {
    return (colour & 0xFFFFFF00u) | static_cast<rgba>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

// A ragged edge: the fireball's radius varies with the angle, and differently per frame.
double ragged(double angle, int frame, double depth) {
    // The bracket stays between 0 and 1, so the result lies between 1 - depth and 1; a depth of
    // 0.25 gives 0.75 to 1. The angle's factors are whole numbers, so the edge closes without a
    // seam where the angle jumps from pi to -pi.
    return 1 - depth * (0.5 + 0.25 * std::sin(angle * 7 + frame * 1.7) + 0.25 * std::sin(angle * 3 - frame * 0.9));
}

// Distance and direction of every pixel's centre from a square canvas's middle: the same for
// every frame of an explosion, so worked out once per size rather than once per frame.
struct PolarGrid {
    int size = 0;
    // Two parallel lists in row order: pixel (x, y) is at y * size + x in both, which
    // paint_explosion depends on.
    std::vector<double> distance, angle;
    explicit PolarGrid(int n) : size(n) {
        const double half = n / 2.0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Half a pixel is added to measure from the pixel's centre. With an even size no
                // centre falls on the middle, so the picture is symmetrical.
                const double dx = x + 0.5 - half, dy = y + 0.5 - half;
                distance.push_back(std::hypot(dx, dy));
                angle.push_back(std::atan2(dy, dx));
            }
    }
};

// One grid for each size, worked out when an explosion of that size is first painted.
template <int size>
const PolarGrid& polar_grid() {
    // Each size instantiates its own function and so its own static grid, built on the first call
    // and then reused.
    static const PolarGrid grid(size);
    return grid;
}

// A fireball that swells, cools from white through yellow and orange to red and ends as
// thinning smoke; big explosions add a shock ring and flying sparks.
void paint_explosion(Canvas& c, const PolarGrid& grid, int frame, int frames, bool big) {
    // Runs from 0 in the first frame to 1 in the last, so frames must be at least 2 or this
    // divides by zero.
    const double t = static_cast<double>(frame) / (frames - 1);
    const double half = c.width() / 2.0;
    // Grows from 0.35 to 0.95 of the half width; the root makes most of the growth come early. For
    // the 96 pixel explosion that is 16.8 to 45.6 pixels, already 31.2 at a quarter of the time.
    const double radius = half * (0.35 + 0.6 * std::sqrt(t));
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Valid only if the grid was made for this canvas's width and height; the registration
            // passes the same size constant to both.
            const size_t at = static_cast<size_t>(y) * grid.size + x;
            const double d = grid.distance[at];
            // The ragged edge never reaches past the radius, so pixels beyond it need no edge.
            if (d > radius) continue;
            const double edge = radius * ragged(grid.angle[at], frame, 0.25);
            if (d > edge) continue;
            const double dx = x + 0.5 - half, dy = y + 0.5 - half;
            // Falls from the middle outwards and with time. In the first frame it runs from nearly
            // 1.65 in the middle to 0.25 at the edge, white to red with no smoke yet; by the last
            // frame the middle is down to about 0.55.
            const double heat = (1 - d / edge) * 1.4 - t * 1.1 + 0.25;
            rgba colour;
            if (heat > 0.85) colour = fire_white;
            else if (heat > 0.6) colour = fire_yellow;
            else if (heat > 0.38) colour = fire_orange;
            else if (heat > 0.18) colour = fire_red;
            else {
                // Smoke thins out toward the end, with holes.
                const double holes = 0.5 + 0.5 * std::sin(dx * 0.9 + frame) * std::cos(dy * 0.8 - frame);
                // The factor 1.3 keeps early smoke dense, and the holes vary its alpha between 55
                // and 100 percent of that. At t = 1 it is fully transparent.
                colour = with_alpha(smoke, (1 - t) * 1.3 * (0.55 + 0.45 * holes));
            }
            c.pixel(x, y, colour);
        }
    if (!big) return;
    // The ring runs ahead of the fire and fades to nothing at half time. The limit of half - 1
    // keeps its radius inside the canvas: 47 for the big explosion.
    if (t < 0.5) c.outline_circle(half, half, std::min(half - 1, radius * 1.25), with_alpha(fire_white, 1 - t * 2), 2);
    // Eight sparks, 45 degrees apart and alternating in colour. The time test sits in the loop's
    // condition, so they stop after frame 10 of the 16.
    for (int k = 0; k < 8 && t < 0.7; ++k) {
        const double a = k * std::numbers::pi / 4 + 0.4, r = radius * (1.05 + 0.35 * t);
        c.fill_circle(half + std::cos(a) * r, half + std::sin(a) * r, 1.5, k % 2 ? fire_yellow : fire_orange);
    }
}

void paint_pistol_shot(Canvas& c) {
    // Painted from the faint tail to the white tip, each part overlapping the one before, so the
    // order makes the shot brighten toward the front.
    c.fill_rect(0, 2, 5, 3, with_alpha(fire_orange, 0.6));   // tracer tail
    c.fill_rect(4, 1, 10, 4, fire_yellow);
    c.fill_rect(7, 2, 11, 3, fire_white);
}

void paint_rocket(Canvas& c, int frame) {
    const rgba body = shade(metal, 0.9);
    c.fill_rect(5, 3, 18, 8, body);
    c.fill_rect(5, 3, 18, 3, white);
    c.fill_triangle(18, 2, 18, 9, 23, 5.5, red);   // warhead
    c.fill_triangle(5, 3, 9, 3, 5, 0, shade(green, 0.6));   // fins
    c.fill_triangle(5, 8, 9, 8, 5, 11, shade(green, 0.6));
    c.outline_opaque(ink);
    // The exhaust comes after the outline so that it gets no ink edge. Its tip is at x 0 in frame
    // 0 and at x 2 in frame 1.
    const int flame = frame == 0 ? 4 : 2;   // the exhaust flickers
    c.fill_triangle(4, 3.5, 4, 7.5, 4 - flame, 5.5, fire_orange);
    c.fill_rect(3, 5, 4, 6, fire_yellow);
}

void paint_flame_shot(Canvas& c) {
    c.fill_circle(4, 4, 3.5, fire_orange);
    c.fill_circle(4.5, 4, 2, fire_yellow);
}

void paint_frost_shot(Canvas& c) {
    c.fill_triangle(0, 4, 4, 1, 8, 4, frost);
    c.fill_triangle(0, 4, 4, 7, 8, 4, shade(frost, 0.8));
    c.fill_rect(3, 3, 5, 4, white);
}

// Three-by-five digits for the bomb's display.
constexpr const char* digit_rows[6] = {"111101101101111", "010110010010111", "111001111100111",
                                       "111001111001111", "101101111001001", "111100111001111"};

void paint_bomb(Canvas& c, int frame) {
    c.fill_rect(2, 6, 21, 21, shade(red, 0.6));   // the charges
    c.fill_rect(2, 11, 21, 11, ink);
    c.fill_rect(2, 16, 21, 16, ink);
    c.fill_rect(6, 2, 17, 10, ink);               // the timer's display
    // Frame 0 shows 5 and frame 5 shows 0. The value indexes digit_rows directly, so a frame
    // outside 0 to 5 would read beyond it. The digits turn red for the last two frames.
    const int seconds_left = bomb_frames - 1 - frame;
    const rgba lit = seconds_left <= 1 ? fire_red : shade(green, 1.3);
    for (int r = 0; r < 5; ++r)
        for (int col = 0; col < 3; ++col)
            if (digit_rows[seconds_left][r * 3 + col] == '1') c.pixel(10 + col, 4 + r, lit);
    if (frame % 2 == 0) c.fill_rect(15, 3, 16, 4, fire_red);   // blinking light
    c.outline_opaque(ink);
}

// The corners are multiples of size around the middle, so one shape serves both fragments: size 3
// on the 8 pixel canvas and 13 on the 32 pixel one.
void paint_fragment(Canvas& c, double size) {
    const double m = c.width() / 2.0;
    c.fill_triangle(m - size, m - size * 0.4, m + size * 0.9, m - size, m + size * 0.3, m + size, shade(metal, 0.8));
    c.fill_triangle(m - size * 0.3, m - size * 0.2, m + size * 0.6, m - size * 0.5, m + size * 0.1, m + size * 0.5,
                    fire_orange);
    c.outline_opaque(ink);
}

void paint_grenade(Canvas& c, int frame) {
    c.fill_circle(8, 9, 6, shade(green, 0.6));
    // Gives three dark grooves, at rows 5, 8 and 11.
    for (int y = 5; y <= 13; y += 3) c.fill_rect(3, y, 13, y, shade(green, 0.4));
    c.fill_rect(6, 1, 10, 3, metal);
    // A quarter turn per frame, so grenade_frames = 4 makes one full turn and the loop joins up.
    // Another frame count needs another step here.
    const double a = frame * std::numbers::pi / 2;   // the lever turns as it spins
    c.line(8, 2, 8 + std::cos(a) * 5, 2 + std::sin(a) * 4, metal, 1.5);
    c.outline_opaque(ink);
}

}  // namespace

void register_shot_sprites() {
    make_sprite(spr::spr_pistol_shot, {.name = "spr_pistol_shot", .width = 12, .height = 6, .xorigin = 6, .yorigin = 3, .mask = whole_image},
                [](Canvas& c, int) { paint_pistol_shot(c); });
    make_sprite(spr::spr_rocket, {.name = "spr_rocket", .width = 24, .height = 12, .xorigin = 12, .yorigin = 6,
                                  .frames = 2, .speed = 0.25, .mask = whole_image},
                paint_rocket);
    make_sprite(spr::spr_flame_shot, {.name = "spr_flame_shot", .width = 8, .height = 8, .xorigin = 4, .yorigin = 4, .mask = whole_image},
                [](Canvas& c, int) { paint_flame_shot(c); });
    make_sprite(spr::spr_frost_shot, {.name = "spr_frost_shot", .width = 8, .height = 8, .xorigin = 4, .yorigin = 4, .mask = whole_image},
                [](Canvas& c, int) { paint_frost_shot(c); });
    // The mask is the middle 24 by 24 pixels of 40 in each frame, so it does not follow the
    // fireball as it swells. The big explosion likewise uses the middle 64 of 96.
    make_sprite(spr::spr_explosion_small, {.name = "spr_explosion_small", .width = small_explosion_size,
                                           .height = small_explosion_size, .xorigin = 20, .yorigin = 20, .frames = small_explosion_frames, .mask = {8, 8, 31, 31}},
                [](Canvas& c, int f) { paint_explosion(c, polar_grid<small_explosion_size>(), f, small_explosion_frames, false); });
    make_sprite(spr::spr_explosion_big, {.name = "spr_explosion_big", .width = big_explosion_size,
                                         .height = big_explosion_size, .xorigin = 48, .yorigin = 48, .frames = big_explosion_frames, .mask = {16, 16, 79, 79}},
                [](Canvas& c, int f) { paint_explosion(c, polar_grid<big_explosion_size>(), f, big_explosion_frames, true); });
    make_sprite(spr::spr_timedbomb_countdown, {.name = "spr_timedbomb_countdown", .width = 24, .height = 24,
                                                .xorigin = 12, .yorigin = 12, .frames = bomb_frames, .mask = whole_image},
                paint_bomb);
    make_sprite(spr::spr_bomb_shrapnel, {.name = "spr_bomb_shrapnel", .width = 8, .height = 8, .xorigin = 4, .yorigin = 4, .mask = whole_image},
                [](Canvas& c, int) { paint_fragment(c, 3); });
    make_sprite(spr::spr_grenade, {.name = "spr_grenade", .width = 16, .height = 16, .xorigin = 8, .yorigin = 8,
                                   .frames = grenade_frames, .speed = 0.25, .mask = whole_image},
                paint_grenade);
    make_sprite(spr::spr_grenade_shrapnel, {.name = "spr_grenade_shrapnel", .width = 32, .height = 32, .xorigin = 16,
                                            .yorigin = 16, .mask = whole_image},
                [](Canvas& c, int) { paint_fragment(c, 13); });
}

}  // namespace assets
