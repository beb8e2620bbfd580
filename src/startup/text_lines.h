#pragma once
// The lines of a text file as the game's readers take them.

#include <optional>
#include <string>
#include <vector>

// Split at "\n" (the file reader has already turned "\r\n" into "\n"); a final line end adds
// no empty last line.
std::vector<std::string> text_lines(const std::string& text);

// The lines of the file found as a read finds it (save area, then beside the program), or
// nothing, with one console line, when it cannot be read.
std::optional<std::vector<std::string>> read_text_lines(const std::string& name);
