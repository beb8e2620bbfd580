#pragma once
// Numbers to text and back, as game scripts see them.

#include <optional>
#include <string>
#include <type_traits>

#include "runtime/real.h"
#include "runtime/value.h"

namespace gm {

// A whole number prints without a decimal point ("416", "-1"); any other number with
// exactly two decimals ("416.50", "0.50", "-0.25"). Not-a-number prints "NaN", the
// infinities "inf" and "-inf".
std::string string(real r);

// Plain C++ numbers (ints, 64-bit seeds, doubles, flags) print as the real they stand for.
template <typename T>
    requires std::is_arithmetic_v<T>
std::string string(T n) {
    return string(real(static_cast<double>(n)));
}

inline std::string string(const std::string& s) { return s; }
inline std::string string(const char* s) { return s; }

// The number a text spells: optional spaces, an optional sign, digits with an optional
// fraction and exponent, optional spaces ("018" is 18, " -2.5 " is -2.5). Any other text
// is reported on the console and gives 0.
real real_from_string(const std::string& text);
// The same reading without the report: the number, or nothing when the text spells none.
// A number too large for a double gives the infinity it tends to, too small the zero.
std::optional<double> number_in_text(const std::string& text);

// A value as a number: reals and handles as they are, texts through real_from_string;
// anything else is reported on the console and gives 0.
real to_real(const Value& v);

}  // namespace gm
