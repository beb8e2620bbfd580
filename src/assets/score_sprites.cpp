#include "assets/score_sprites.h"

#include <cmath>

#include "assets/palette.h"
#include "assets/sprite_index.h"
#include "assets/sprite_maker.h"

namespace assets {

namespace {

using namespace palette;

constexpr int coin_size = 20;
constexpr int coin_frames = 8;
constexpr int cell = 50;

// A gold coin seen turning: its width follows the cosine of the turn, with a bright rim
// and a stamped mark on the face while it faces the viewer.
void paint_coin(Canvas& c, int frame) {
    const double turn = std::cos(frame * 3.14159265358979 / coin_frames);
    const double rx = std::max(1.5, 8.5 * std::abs(turn)), ry = 8.5;
    const double cx = (coin_size - 1) / 2.0, cy = (coin_size - 1) / 2.0;
    for (int y = 0; y < coin_size; ++y)
        for (int x = 0; x < coin_size; ++x) {
            const double dx = (x - cx) / rx, dy = (y - cy) / ry;
            const double d = dx * dx + dy * dy;
            if (d > 1) continue;
            c.pixel(x, y, d > 0.6 ? shade(gold, 0.75) : (dx + dy < -0.5 ? shade(gold, 1.2) : gold));
        }
    if (rx > 5) c.fill_rect(9, 6, 10, 13, shade(gold, 0.6));   // the stamped bar of the face
    c.outline_opaque(ink);
}

// Seven-segment digit drawn into one cell whose top is at y0; width w.
void paint_digit(Canvas& c, int digit, int y0, int w, rgba colour) {
    static constexpr unsigned char segments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const unsigned char s = segments[digit];
    const int l = w / 2 - 11, r = w / 2 + 10, t = y0 + 6, m = y0 + 24, b = y0 + 43, th = 4;
    if (s & 0x01) c.fill_rect(l, t, r, t + th, colour);            // top
    if (s & 0x02) c.fill_rect(r - th, t, r, m, colour);            // upper right
    if (s & 0x04) c.fill_rect(r - th, m, r, b, colour);            // lower right
    if (s & 0x08) c.fill_rect(l, b - th, r, b, colour);            // bottom
    if (s & 0x10) c.fill_rect(l, m, l + th, b, colour);            // lower left
    if (s & 0x20) c.fill_rect(l, t, l + th, m, colour);            // upper left
    if (s & 0x40) c.fill_rect(l, m - 1, r, m + th - 1, colour);    // middle
}

// A strip of digit cells one below the other on a dark drum face.
void paint_strip(Canvas& c, int cells, int width) {
    c.fill_rect(0, 0, width - 1, cells * cell - 1, shade(ink, 1.4));
    for (int n = 0; n < cells; ++n) {
        c.fill_rect(1, n * cell, width - 2, n * cell + cell - 1, shade(ink, 1.8));
        paint_digit(c, n % 10, n * cell, width, white);
    }
}

}  // namespace

void register_score_sprites() {
    make_sprite(spr::spr_coin,
                {"spr_coin", coin_size, coin_size, coin_size / 2.0, coin_size / 2.0, coin_frames, 1, {}},
                paint_coin);
    make_sprite(spr::spr_odometer_strip, {"spr_odometer_strip", cell, 11 * cell, 0, 0, 1, 1, {}},
                [](Canvas& c, int) { paint_strip(c, 11, cell); });
    make_sprite(spr::spr_eased_digit_strip, {"spr_eased_digit_strip", 36, 10 * cell, 0, 0, 1, 1, {}},
                [](Canvas& c, int) { paint_strip(c, 10, 36); });
}

}  // namespace assets
