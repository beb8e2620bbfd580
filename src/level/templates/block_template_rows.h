#pragma once
// The text rows of the 34 block templates: for every block number 0 to 16 one corridor and
// one room template of 12 rows, top row first. A row is twelve tile numbers, each written as
// three digits followed by a comma ("001,001,001,001,008,018,019,009,001,001,001,001,").

#include <array>
#include <string>
#include <string_view>

inline constexpr int block_number_count = 17;   // block numbers 0 to 16
inline constexpr int template_size = 12;        // tiles along a template's edge
inline constexpr int template_row_length = 48;  // characters in one row

using template_rows = std::array<std::string_view, template_size>;

// A block number outside 0 to 16 is reported on the console and gives template 0.
const template_rows& corridor_template_rows(int block_number);
const template_rows& room_template_rows(int block_number);

// The twelve rows joined, top row first: 576 characters, 144 comma-ended fields.
std::string template_text(const template_rows& rows);

// The index into the template tables for a block number; `who` names the caller in the
// console message for a number outside 0 to 16, which gives 0.
int checked_block_number(int block_number, const char* who);
