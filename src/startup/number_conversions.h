#pragma once
// Numbers to hexadecimal and binary digit texts and back, colours to "RRGGBB" texts, and
// rescaling between ranges. The digit work is done on 64-bit signed integers; a real becomes
// one by truncation toward zero. A minimum length pads with "0" on the left and never cuts.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/real.h"

std::string convert_dec_to_hex(gm::real number, std::optional<gm::real> min_length = std::nullopt);
// Any character counts as a digit by the same formula; only the last 16 digits survive.
std::int64_t convert_hex_to_dec(const std::string& text);
std::string convert_dec_to_bin(gm::real number, std::optional<gm::real> min_length = std::nullopt);
// Each character counts by the lowest bit of its code; only the last 64 survive.
std::int64_t convert_bin_to_dec(const std::string& text);
// Six digits, red first, from a blue-green-red colour.
std::string convert_gm_color_to_hex(gm::real colour);
// value on a scale 0..source_range carried over to a scale 0..target_range.
gm::real convert_range(gm::real source_range, gm::real target_range, gm::real value);

// Swaps the lowest and the third byte of |colour| and drops every higher bit: red and blue
// change places in a blue-green-red colour.
std::int64_t colour_swap_red_blue(gm::real colour);
