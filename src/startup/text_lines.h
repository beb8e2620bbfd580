#pragma once
// The lines of a text file as the game's readers take them.

#include <optional>
#include <string>
#include <vector>

// Split at every line end: "\r\n", "\n" or a lone "\r"; a final line end adds no empty last
// line, and a UTF-8 byte-order mark at the start of the text is skipped.
std::vector<std::string> text_lines(const std::string& text);

// The lines of the file found as a read finds it (save area, then beside the program), or
// nothing, with one console line, when it cannot be read.
std::optional<std::vector<std::string>> read_text_lines(const std::string& name);

// Table rows longer than this, or with more fields, are no real rows: reading them would only
// stall the game and flood the console.
inline constexpr std::size_t longest_table_line = 64 * 1024;
inline constexpr std::size_t most_table_fields = 10000;

// Whether line (numbered from 1) of a table is too long or has too many fields split by
// separator; when it is, one console line names the file and the line.
bool table_line_is_absurd(const std::string& source, std::size_t line_number,
                          const std::string& line, const std::string& separator);
