/*
 * Prints a table of values as a grid of text and swaps the byte order of colours. Both drawing
 * calls change the current drawing colour, which stays in force for whatever is drawn afterwards.
 */
#include "startup/debug_drawing.h"

#include <cmath>
#include <cstdint>

#include "runtime/number_text.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/draw_text.h"
#include "runtime/strings.h"

namespace {

constexpr int white = 16777215;
constexpr int black = 0;

}  // namespace

void array_draw_debug(const std::vector<gm::ValueArray>& rows, gm::real x, gm::real y,
                      gm::real column_spacing, gm::real row_spacing) {
    gm::draw_set_colour(white);
    for (size_t row = 0; row < rows.size(); ++row)
        for (size_t column = 0; column < rows[row].size(); ++column)
            gm::draw_text(x + column_spacing * gm::real(static_cast<double>(column)),
                          y + row_spacing * gm::real(static_cast<double>(row)),
                          gm::string_hash_to_newline(gm::string(rows[row][column])));
    gm::draw_set_colour(black);
}

int colour_reversed(gm::real colour) {
    const auto c = static_cast<int64_t>(std::fabs(colour.v));
    // The middle byte stays in place while the outer two trade: 0x112233 becomes 0x332211. A
    // second pass restores any colour of three bytes.
    return static_cast<int>(((c & 255) << 16) | (c & 65280) | ((c >> 16) & 255));
}

void draw_set_colour_reverse(gm::real colour) { gm::draw_set_colour(colour_reversed(colour)); }
