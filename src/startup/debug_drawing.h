#pragma once
// Two drawing scripts for Draw events that go with the CSV tables; nothing in the game
// calls them.

#include <vector>

#include "runtime/value.h"

// Draws every cell's text (a "#" starts a new line) at (x + column_spacing * column,
// y + row_spacing * row) in white with the current font, alignment and alpha, then leaves
// the drawing colour black.
void array_draw_debug(const std::vector<gm::ValueArray>& rows, gm::real x, gm::real y,
                      gm::real column_spacing, gm::real row_spacing);

// The colour with its lowest and third bytes swapped (red and blue of a blue-green-red
// colour); bits above the third byte are dropped and a negative colour counts as its size.
int colour_reversed(gm::real colour);
// Sets the drawing colour to colour_reversed(colour).
void draw_set_colour_reverse(gm::real colour);
