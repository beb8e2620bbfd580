#pragma once
// Cutting a text at every comma, as the block templates are stored: "001,002," gives two
// pieces. The pieces stay texts, exactly as they stand between the commas.

#include <string>
#include <vector>

// The pieces of the text: one per comma, plus the rest after the last comma when that rest
// is not empty; a text without a comma (the empty text too) is its own single piece.
std::vector<std::string> split_string_pieces(std::string text);

// The game's form: empties the caller's list, then appends the pieces to it. Returns 0.
int split_string(const std::string& text, int list);
