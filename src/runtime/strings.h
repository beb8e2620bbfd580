#pragma once
// The text functions game scripts call. Texts are UTF-8; every position and length is
// counted in characters (code points), positions from 1. A byte that is not valid UTF-8
// counts as one character of its own.

#include <string>

namespace gm {

int string_length(const std::string& s);        // characters
bool string_is_utf8(const std::string& s);      // no byte outside a valid character
int string_byte_length(const std::string& s);   // bytes
// Position of the first occurrence of needle in s; 0 for none or an empty needle.
int string_pos(const std::string& needle, const std::string& s);
// Number of positions at which needle occurs, overlapping ones included; 0 for an empty needle.
int string_count(const std::string& needle, const std::string& s);

// The count characters from position index on. An index below 1 starts at 1, a count
// reaching past the end stops there; nothing is left for an index past the end or a count
// below 1.
std::string string_copy(const std::string& s, int index, int count);
// s without the characters string_copy(s, index, count) would give.
std::string string_delete(const std::string& s, int index, int count);
// s with needle put in before position index (below 1: at the start; past the end: at the end).
std::string string_insert(const std::string& needle, const std::string& s, int index);
std::string string_char_at(const std::string& s, int index);   // "" outside the text

std::string string_upper(const std::string& s);   // a-z only; other characters stay
std::string string_lower(const std::string& s);   // A-Z only
// The first occurrence of what replaced by with; s unchanged for an empty what.
std::string string_replace(const std::string& s, const std::string& what, const std::string& with);
// Every occurrence, left to right, none overlapping.
std::string string_replace_all(const std::string& s, const std::string& what, const std::string& with);
std::string string_repeat(const std::string& s, int count);   // "" for a count below 1
std::string string_letters(const std::string& s);   // only A-Z and a-z kept
std::string string_digits(const std::string& s);    // only 0-9 kept

int ord(const std::string& s);   // code point of the first character; 0 for ""
std::string chr(int code_point);  // its UTF-8; "" for 0 or a number that is no code point

// "#" starts a new line; "\#" stands for a plain "#".
std::string string_hash_to_newline(const std::string& s);

}  // namespace gm
