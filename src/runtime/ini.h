#pragma once
// INI files: "[section]" lines, then "key=value" lines. A value is everything after the first
// "=", without surrounding spaces and without one pair of surrounding double quotes, so
// base64 text keeps its "=" padding. Lines starting with ";" or "#" are comments and are kept
// when the file is written back. Names are matched exactly (case counts). One INI is open at
// a time; using one while none is open says so on the console and gives the default.

#include <string>

#include "runtime/real.h"

namespace gm {

// Opens the file found as a file read finds it (a missing file opens empty); changes are
// written to the save area on ini_close. Opening while another is open closes that one first.
void ini_open(const std::string& name);
// Opens text held in memory; ini_close gives the changed text back and writes nothing.
void ini_open_from_string(const std::string& text);

std::string ini_read_string(const std::string& section, const std::string& key, const std::string& fallback);
// A stored text that is no number is reported and gives 0.
real ini_read_real(const std::string& section, const std::string& key, real fallback);
// Replaces the key's value, or adds the key (and its section) at the end of the section.
void ini_write_string(const std::string& section, const std::string& key, const std::string& value);
void ini_write_real(const std::string& section, const std::string& key, real value);
bool ini_key_exists(const std::string& section, const std::string& key);
bool ini_section_exists(const std::string& section);

// Closes the open INI, writing its file back if anything was written; gives its text.
std::string ini_close();

}  // namespace gm
