#pragma once
// The game's one block of question files: for each of the five parallel lists, the file's
// base name (8 upper-case hexadecimal digits, the file being the base name plus ".dac") and
// the key of its entry in the INI section "data" (16 upper-case letters and digits). The game
// reads these files and the question-file writer makes them, both from this table.

#include <array>

struct question_file_name {
    const char* base_name;
    const char* key;
};

inline constexpr const char* question_file_extension = ".dac";
inline constexpr const char* question_file_section = "data";

// In reading order: questions, correct answers, wrong answers 1, 2 and 3.
inline constexpr std::array<question_file_name, 5> question_file_names{{
    {"5E2A90C7", "VQ7K3M9TLX2B8RZD"},
    {"B04D3F1E", "H6PW1NC4YJ8SQ0GA"},
    {"39C7E26B", "T2LZ9F5XKD7MR3VE"},
    {"D81F6A04", "M8QB2W6HNC0JY5TU"},
    {"7AE5C39D", "R4XG8K1PVS6ZL9QF"},
}};
