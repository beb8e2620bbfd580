#pragma once
// Plain C++ forms of the few runtime services that the start-up utilities need and that are
// not part of the runtime yet: console output, the text of a number, text to number, and
// whole-file reading and writing. Everything that touches them goes through this header, so
// that moving onto the runtime's own services is a change in one place.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/real.h"

namespace stand_in {

// A text or a number: the two kinds of value that tables and joined texts hold.
using value = std::variant<std::string, gm::real>;

// One line on the debug console (stdout).
void show_debug_message(const std::string& text);

// A whole number without decimals, any other number with two ("416.50").
std::string string(gm::real r);
std::string string(const value& v);

// The number a text spells (surrounding blanks allowed); nothing when it spells none.
std::optional<gm::real> real(std::string_view text);

// The lines of a text file as the file reader hands them out: split at line ends ("\r\n"
// or "\n"), with no empty last line after a final line end. Nothing when it cannot be read.
std::optional<std::vector<std::string>> read_text_lines(const std::string& name);
// Replaces the file with the text; false when it cannot be written.
bool write_text_file(const std::string& name, const std::string& text);

// Microseconds since the program started.
gm::real get_timer();

}  // namespace stand_in
