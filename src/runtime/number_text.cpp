#include "runtime/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/console.h"

namespace gm {

namespace {

// 2^63: from here on a double no longer fits a 64-bit integer (and is always whole).
constexpr double int64_limit = 9223372036854775808.0;

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of digits in s[i, end).
size_t digit_run(const std::string& s, size_t i, size_t end) {
    size_t n = 0;
    while (i + n < end && is_digit(s[i + n])) ++n;
    return n;
}

// Whether s[i, end) is exactly [sign] digits [. digits] [e [sign] digits], with a digit
// somewhere before the exponent. Checking the shape first refuses hex, "inf" and "nan".
bool spells_number(const std::string& s, size_t i, size_t end, bool& exponent_negative) {
    if (i < end && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = digit_run(s, i, end);
    i += digits;
    if (i < end && s[i] == '.') {
        const size_t fraction = digit_run(s, i + 1, end);
        digits += fraction;
        i += 1 + fraction;
    }
    if (digits == 0) return false;
    if (i < end && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < end && (s[i] == '+' || s[i] == '-')) exponent_negative = s[i++] == '-';
        const size_t exponent = digit_run(s, i, end);
        if (exponent == 0) return false;
        i += exponent;
    }
    return i == end;
}

// Room for any double in fixed notation: a sign, 309 digits of the largest double, a point
// and the decimals asked for.
constexpr size_t fixed_text_room = 1 + std::numeric_limits<double>::max_exponent10 + 1 + 1 + 8;

std::string fixed(double d, int decimals) {
    char buf[fixed_text_room];
    const auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, decimals);
    if (res.ec != std::errc()) {
        // Cannot happen with the room above; the shortest form is still the right number.
        const auto shortest = std::to_chars(buf, buf + sizeof buf, d);
        return std::string(buf, shortest.ec == std::errc() ? shortest.ptr : buf);
    }
    return std::string(buf, res.ptr);
}

}  // namespace

std::string string(real r) {
    const double d = r.value();
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    if (std::fabs(d) >= int64_limit) return fixed(d, 0);
    const int64_t whole = static_cast<int64_t>(d);
    if (static_cast<double>(whole) == d) return std::to_string(whole);
    return fixed(d, 2);
}

std::optional<double> number_in_text(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && is_space(text[begin])) ++begin;
    while (end > begin && is_space(text[end - 1])) --end;

    bool exponent_negative = false;
    if (!spells_number(text, begin, end, exponent_negative)) return std::nullopt;
    const bool negative = text[begin] == '-';
    if (text[begin] == '+' || negative) ++begin;
    double d = 0.0;
    const auto res = std::from_chars(text.data() + begin, text.data() + end, d);
    // Out of range still gives a defined number: the infinity or the zero it tends to.
    if (res.ec == std::errc::result_out_of_range) d = exponent_negative ? 0.0 : HUGE_VAL;
    return negative ? -d : d;
}

real real_from_string(const std::string& text) {
    if (std::optional<double> d = number_in_text(text)) return *d;
    show_debug_message("real: \"" + text + "\" is not a number; using 0");
    return 0.0;
}

real to_real(const Value& v) {
    if (v.is_number()) return v.as_real();
    if (v.is_string()) return real_from_string(v.as_string());
    show_debug_message("real: " + string(v) + " is not a number; using 0");
    return 0.0;
}

}  // namespace gm
