/*
 * Tables for the conversions between numbers, hex, binary and colours. Each table feeds a
 * parameterised test that makes one call per row, and a PrintTo overload lets a failure name the
 * input. Many rows hold odd input, since the functions answer it with a value instead of an error.
 * Changing such a row changes what callers get.
 */
#include "startup/number_conversions.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

struct to_digits_case {
    double number;
    // Empty means that the call is made without a minimum length, which is not the same input as a
    // length of 0.
    std::optional<double> min_length;
    const char* expected;
};

// GoogleTest finds this by argument type and would otherwise print the struct as raw bytes.
void PrintTo(const to_digits_case& c, std::ostream* os) { *os << c.number; }

std::optional<gm::real> length_of(const to_digits_case& c) {
    if (!c.min_length) return std::nullopt;
    return gm::real(*c.min_length);
}

class DecToHex : public ::testing::TestWithParam<to_digits_case> {};
// Sign and fraction are dropped, so -255 gives "FF" and 10.7 gives "A". The length only pads:
// 65535 with 2 stays "FFFF", and 2.5 pads 255 to three digits, "0FF".
TEST_P(DecToHex, Table) {
    EXPECT_EQ(convert_dec_to_hex(GetParam().number, length_of(GetParam())), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Cases, DecToHex,
                         ::testing::Values(to_digits_case{0, {}, "0"}, to_digits_case{255, {}, "FF"},
                                           to_digits_case{255, 4, "00FF"}, to_digits_case{26, 3, "01A"},
                                           to_digits_case{65535, 2, "FFFF"}, to_digits_case{3, 0, "3"},
                                           to_digits_case{-255, {}, "FF"}, to_digits_case{10.7, {}, "A"},
                                           to_digits_case{0.5, {}, "0"}, to_digits_case{4096, {}, "1000"},
                                           to_digits_case{255, 2.5, "0FF"}));

class DecToBin : public ::testing::TestWithParam<to_digits_case> {};
// Same rules in base 2: 2.9 is cut to 2 and gives "10", and 255 keeps its eight digits although 4
// were asked for.
TEST_P(DecToBin, Table) {
    EXPECT_EQ(convert_dec_to_bin(GetParam().number, length_of(GetParam())), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Cases, DecToBin,
                         ::testing::Values(to_digits_case{0, {}, "0"}, to_digits_case{1, {}, "1"},
                                           to_digits_case{5, {}, "101"}, to_digits_case{5, 8, "00000101"},
                                           to_digits_case{255, 4, "11111111"}, to_digits_case{-5, {}, "101"},
                                           to_digits_case{2.9, {}, "10"}, to_digits_case{0.3, {}, "0"}));

struct from_digits_case {
    const char* text;
    std::int64_t expected;
};

void PrintTo(const from_digits_case& c, std::ostream* os) { *os << "\"" << c.text << "\""; }

class HexToDec : public ::testing::TestWithParam<from_digits_case> {};
// Each character adds four bits, valid or not, and case does not matter. A prefix is not skipped:
// x counts as 10, so "0x1F" reads as 0A1F = 2591, and "-1" is 13 * 16 + 1 = 209. Only 64 bits are
// kept, so sixteen or seventeen digits ending in all F give -1.
TEST_P(HexToDec, Table) { EXPECT_EQ(convert_hex_to_dec(GetParam().text), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Cases, HexToDec,
                         ::testing::Values(from_digits_case{"FF", 255}, from_digits_case{"ff", 255},
                                           from_digits_case{"1A3", 419}, from_digits_case{"10", 16},
                                           from_digits_case{"", 0}, from_digits_case{"G", 0},
                                           from_digits_case{"0x1F", 2591}, from_digits_case{"-1", 209},
                                           from_digits_case{"FFFFFFFFFFFFFFFF", -1},
                                           from_digits_case{"1FFFFFFFFFFFFFFFF", -1},
                                           from_digits_case{"X", 10}, from_digits_case{"Z", 12},
                                           from_digits_case{" ", 7}, from_digits_case{".", 14}));

class BinToDec : public ::testing::TestWithParam<from_digits_case> {};
// The rows fit taking the lowest bit of each character code: "3" and "a" (97) count as 1, a blank
// and "b" (98) as 0. So "0b101" reads as 00101 = 5.
TEST_P(BinToDec, Table) { EXPECT_EQ(convert_bin_to_dec(GetParam().text), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Cases, BinToDec,
                         ::testing::Values(from_digits_case{"101", 5}, from_digits_case{"11111111", 255},
                                           from_digits_case{"", 0}, from_digits_case{"2", 0},
                                           from_digits_case{"3", 1}, from_digits_case{"1 1", 5},
                                           from_digits_case{"0b101", 5}, from_digits_case{"a", 1}));

struct colour_case {
    double colour;
    const char* expected;
};

void PrintTo(const colour_case& c, std::ostream* os) { *os << c.colour; }

class ColourToHex : public ::testing::TestWithParam<colour_case> {};
// Red sits in the low byte of the number but comes first in the text: 33023 is 128 * 256 + 255, so
// red FF, green 80, blue 00. Bits above the 24 of a colour are dropped, which makes 16777216
// black.
TEST_P(ColourToHex, RedFirst) { EXPECT_EQ(convert_gm_color_to_hex(GetParam().colour), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Cases, ColourToHex,
                         ::testing::Values(colour_case{255, "FF0000"}, colour_case{65280, "00FF00"},
                                           colour_case{16711680, "0000FF"}, colour_case{0, "000000"},
                                           colour_case{16777215, "FFFFFF"}, colour_case{33023, "FF8000"},
                                           colour_case{128.9, "800000"}, colour_case{-255, "FF0000"},
                                           colour_case{16777216, "000000"}));

TEST(ColourSwap, SwapsRedAndBlueKeepsGreen) {
    EXPECT_EQ(colour_swap_red_blue(255), 16711680);
    EXPECT_EQ(colour_swap_red_blue(16711680), 255);
    EXPECT_EQ(colour_swap_red_blue(65280), 65280);
    // The sign is dropped here too, so -255 gives the same result as 255.
    EXPECT_EQ(colour_swap_red_blue(-255), 16711680);
}

TEST(ConvertRange, Table) {
    // The arguments are source range, target range, value: 100 * 50 / 200 = 25.
    EXPECT_DOUBLE_EQ(convert_range(200, 50, 100).value(), 25);
    EXPECT_DOUBLE_EQ(convert_range(10, 255, 5).value(), 127.5);
    EXPECT_DOUBLE_EQ(convert_range(100, 1, 0.1).value(), 0.001);
    EXPECT_DOUBLE_EQ(convert_range(0.5, 10, 1).value(), 20);
    double zero_source = convert_range(0, 1, 1).value();
    // A zero source range is not caught: 1 / 0 gives infinity and 0 / 0 gives not-a-number.
    EXPECT_TRUE(std::isinf(zero_source) && zero_source > 0);
    EXPECT_TRUE(std::isnan(convert_range(0, 1, 0).value()));
}

TEST(DigitConversions, HugeAndNotANumberInputsEnd) {
    // Too large for 64 bits, so it is held to the largest signed value; not-a-number counts as 0.
    EXPECT_EQ(convert_dec_to_hex(1e300), "7FFFFFFFFFFFFFFF");
    EXPECT_EQ(convert_dec_to_bin(std::nan("")), "0");
}

}  // namespace
