#include "startup/split_string.h"

std::vector<std::string> split_string_pieces(std::string text) {
    std::vector<std::string> pieces;
    std::size_t comma = text.find(',');
    if (comma == std::string::npos) {
        pieces.push_back(text);
        return pieces;
    }
    while (comma != std::string::npos) {
        pieces.push_back(text.substr(0, comma));
        text.erase(0, comma + 1);
        comma = text.find(',');
        if (comma == std::string::npos && !text.empty()) pieces.push_back(text);
    }
    return pieces;
}
