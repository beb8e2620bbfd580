#include "runtime/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "runtime/console.h"

namespace gm {

namespace {

// 2^63: from here on a double no longer fits a 64-bit integer (and is always whole).
constexpr double int64_limit = 9223372036854775808.0;

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Length of a run of digits starting at i.
size_t digit_run(const std::string& s, size_t i) {
    size_t n = 0;
    while (i + n < s.size() && is_digit(s[i + n])) ++n;
    return n;
}

std::string fixed(double d, int decimals) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, decimals);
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

real real_from_string(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && is_space(text[begin])) ++begin;
    while (end > begin && is_space(text[end - 1])) --end;

    // Check the whole shape first so that hex, "inf", "nan" and trailing junk are refused.
    size_t i = begin;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const size_t number_start = i;
    size_t mantissa_digits = digit_run(text, i);
    i += mantissa_digits;
    if (i < end && text[i] == '.') {
        const size_t fraction = digit_run(text, i + 1);
        mantissa_digits += fraction;
        i += 1 + fraction;
    }
    bool ok = mantissa_digits > 0;
    bool exponent_negative = false;
    if (ok && i < end && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < end && (text[j] == '+' || text[j] == '-')) exponent_negative = text[j++] == '-';
        const size_t exponent = digit_run(text, j);
        ok = exponent > 0;
        i = j + exponent;
    }
    ok = ok && i == end;

    double d = 0.0;
    if (ok) {
        auto res = std::from_chars(text.data() + number_start, text.data() + end, d);
        // Out of range still gives a defined number: the infinity or zero it tends to.
        if (res.ec == std::errc::result_out_of_range) d = exponent_negative ? 0.0 : HUGE_VAL;
    }
    if (!ok) {
        console_message("real: \"" + text + "\" is not a number; using 0");
        return 0.0;
    }
    return negative ? -d : d;
}

real to_real(const Value& v) {
    if (v.is_number()) return v.as_real();
    if (v.is_string()) return real_from_string(v.as_string());
    console_message("real: " + string(v) + " is not a number; using 0");
    return 0.0;
}

}  // namespace gm
