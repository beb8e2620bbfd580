/*
 * Turns reals into digit texts and digit texts into 64-bit integers. A number to be written goes
 * through magnitude, which drops fraction and sign, then a digit loop and pad_left; a text is read
 * by shifting digits into an unsigned accumulator. The colour functions share magnitude and
 * hex_digits, while convert_range stays in doubles.
 */
#include "startup/number_conversions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const char* const digit_alphabet = "0123456789ABCDEF";

// Truncation toward zero, held inside the 64-bit range so the digit loops always end.
std::int64_t to_int64(double d) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(d)) return 0;
    // As a double this literal rounds to 2^63, so >= also stops the first value the cast cannot
    // hold.
    constexpr double limit = 9223372036854775807.0;
    if (d >= limit) return std::numeric_limits<std::int64_t>::max();
    if (d <= -limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

std::int64_t magnitude(gm::real number) {
    std::int64_t v = to_int64(number.value());
    // The smallest value has no positive counterpart in 64 bits, so negating it would overflow.
    if (v == std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::max();
    return v < 0 ? -v : v;
}

std::string pad_left(std::string text, std::optional<gm::real> min_length) {
    if (!min_length) return text;
    std::size_t zeros = 0;
    while (gm::real(static_cast<double>(text.size() + zeros)) < *min_length) ++zeros;
    std::string padded(zeros, '0');   // built forward: g++ 12 misreads inserts at the front
    padded += text;
    return padded;
}

// Needs v >= 0, which magnitude ensures: a negative value shifted right would settle at -1 and
// never end the loop. Testing after the first digit makes zero come out as "0".
std::string hex_digits(std::int64_t v) {
    std::string text;
    do {
        text.insert(text.begin(), digit_alphabet[v & 0xF]);
        v >>= 4;
    } while (v != 0);
    return text;
}

}  // namespace

std::string convert_dec_to_hex(gm::real number, std::optional<gm::real> min_length) {
    return pad_left(hex_digits(magnitude(number)), min_length);
}

std::int64_t convert_hex_to_dec(const std::string& text) {
    std::uint64_t result = 0;
    for (unsigned char c : text) {
        int code = (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
        // Covers '0'-'9' and 'A'-'F' in one formula: '7' is 55, 59 % 23 is 13, digit 7; 'A' is 65,
        // 69 % 23 is 0, digit -6, whose low four bits are 10.
        std::int64_t digit = ((code + 4) % 23) - 6;
        result = (result << 4) | static_cast<std::uint64_t>(digit & 0xF);
    }
    return static_cast<std::int64_t>(result);
}

std::string convert_dec_to_bin(gm::real number, std::optional<gm::real> min_length) {
    std::int64_t v = magnitude(number);
    std::string text;
    while (v != 0) {
        text.push_back((v & 1) ? '1' : '0');
        v >>= 1;
    }
    std::reverse(text.begin(), text.end());   // digits come lowest first
    if (text.empty()) text.push_back('0');
    return pad_left(text, min_length);
}

std::int64_t convert_bin_to_dec(const std::string& text) {
    std::uint64_t result = 0;
    for (unsigned char c : text) {
        std::uint64_t bit = static_cast<std::uint64_t>(c - 48) & 1;
        result = (result << 1) | bit;
    }
    return static_cast<std::int64_t>(result);
}

std::int64_t colour_swap_red_blue(gm::real colour) {
    std::int64_t v = magnitude(colour);
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

std::string convert_gm_color_to_hex(gm::real colour) {
    std::string text = hex_digits(colour_swap_red_blue(colour));
    // The swap leaves at most 24 bits, so six digits always suffice: colour 255 becomes 0xFF0000,
    // and 65280 gives "FF00", padded to "00FF00".
    if (text.size() < 6) text = std::string(6 - text.size(), '0') + text;
    return text;
}

gm::real convert_range(gm::real source_range, gm::real target_range, gm::real value) {
    // Ranges 200 and 50 with value 100 give q 0.5, p 50, r 2500 and the result 25.
    double q = 100.0 / source_range.value();
    double p = q * value.value();
    double r = target_range.value() * p;
    return gm::real(r / 100.0);
}
