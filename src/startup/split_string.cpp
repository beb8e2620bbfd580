/*
 * Cuts a text at its commas in a single forward pass, keeping empty pieces between neighbouring
 * commas.
 */
#include "startup/split_string.h"

#include <algorithm>

std::vector<std::string> split_string_pieces(std::string text) {
    std::vector<std::string> pieces;
    std::size_t comma = text.find(',');
    if (comma == std::string::npos) {
        pieces.push_back(text);
        return pieces;
    }
    // Walks the text once: a template is a few hundred pieces long.
    pieces.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1);
    std::size_t start = 0;
    while (comma != std::string::npos) {
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
        comma = text.find(',', start);
        // Adds the rest after the last comma: "a,b" adds "b", while in "a," start equals the size
        // and nothing follows.
        if (comma == std::string::npos && start < text.size()) pieces.push_back(text.substr(start));
    }
    return pieces;
}
