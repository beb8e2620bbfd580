/*
 * Paints the pause picture out of rectangles and registers it as a sprite of one frame.
 * Registration hands paint_pause to make_sprite; the painter lays down the panel, then the two
 * bars, then the word, whose letters come from a small table of cell patterns.
 */
#include "assets/pause_sprite.h"

#include <array>
#include <string_view>

#include "assets/palette.h"
#include "assets/sprite_index.h"
#include "assets/sprite_maker.h"

namespace {

using assets::Canvas;
namespace pal = assets::palette;

// Letters of five by seven cells, one text row per cell row ('#' painted).
struct Letter {
    char c;
    std::array<std::string_view, 7> rows;
};
constexpr std::array<Letter, 6> letters{{
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
}};

// A linear scan over six letters; a null result makes paint_word leave a blank.
const Letter* letter_for(char c) {
    for (const Letter& l : letters)
        if (l.c == c) return &l;
    return nullptr;
}

constexpr int cell = 3;
constexpr int width = 176;
constexpr int height = 56;

void paint_word(Canvas& c, std::string_view word, int left, int top) {
    for (char ch : word) {
        if (const Letter* l = letter_for(ch)) {
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (l->rows[row][col] == '#')
                        c.fill_rect(left + col * cell, top + row * cell, left + col * cell + cell - 1,
                                    top + row * cell + cell - 1, pal::white);
        }
        // The step lies outside the if, so an unknown character still takes its place: five cells
        // and a gap, 18 pixels.
        left += 6 * cell;
    }
}

void paint_pause(Canvas& c, int) {
    c.fill_rect(2, 2, width - 3, height - 3, assets::shade(pal::wall, 0.55));
    c.outline_rect(2, 2, width - 3, height - 3, pal::wall_top, 2);
    // The two bars of a pause button.
    c.fill_rect(18, 16, 25, height - 17, pal::yellow);
    c.fill_rect(32, 16, 39, height - 17, pal::yellow);
    // Six letters take 6 * 18 - 3 = 105 pixels, so the word covers x 54 to 158 and ends before the
    // panel's edge at 173.
    paint_word(c, "PAUSED", 54, (height - 7 * cell) / 2);
    c.outline_opaque(pal::ink);
}

}  // namespace

void pause_sprite_register() {
    assets::make_sprite(spr::spr_pause,
                        {"spr_pause", width, height, width / 2.0, height / 2.0, 1, 0, {}},
                        paint_pause);
}
