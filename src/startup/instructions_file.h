#pragma once
// The player's guide beside the program, shown by the system's default program for text.

#include <string>

inline constexpr const char* instructions_file_name = "instructions.txt";

// A file:// URL of an absolute path, with the characters a URL cannot carry escaped.
std::string file_url(const std::string& path);

// Opens the guide when it is there and the store allows it; otherwise does nothing. A guide
// that no program of the system takes is named on the console with the reason.
void open_instructions();
