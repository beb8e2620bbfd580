/*
 * Checks how numbers become text and text becomes numbers, mostly by running tables of cases
 * through gm::string and gm::real_from_string. Whole values print all their digits, others print
 * two decimals, and huge values must also read back as the same double. Text that isn't a number
 * gives zero and a console line, which the tests catch by capturing stdout around the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/number_text.h"

using gm::real;

namespace {

struct Printed {
    double value;
    const char* text;
};

// Negative zero counts as whole and loses its sign, while the smallest negative denormal is not
// whole and prints as -0.00.
const Printed printed[] = {
    {416, "416"},
    {-1, "-1"},
    {0, "0"},
    {-0.0, "0"},
    {416.5, "416.50"},
    {0.5, "0.50"},
    {-0.25, "-0.25"},
    {1.2345, "1.23"},
    {0.3, "0.30"},
    {2.999999, "3.00"},   // not whole, so two decimals even when they round up
    {1e6, "1000000"},
    {3189619536.0, "3189619536"},
    {-123456789012.0, "-123456789012"},
    {1e20, "100000000000000000000"},
    {9223372036854775808.0, "9223372036854775808"},   // 2^63: no longer fits a 64-bit integer
    {-9223372036854775808.0, "-9223372036854775808"},
    {1e64, "10000000000000000213204190094543968723012578712679649467743338496"},
    {-1e64, "-10000000000000000213204190094543968723012578712679649467743338496"},
    {std::numeric_limits<double>::min(), "0.00"},
    {std::numeric_limits<double>::denorm_min(), "0.00"},
    {-std::numeric_limits<double>::denorm_min(), "-0.00"},
    {1e-300, "0.00"},
    {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    {std::numeric_limits<double>::infinity(), "inf"},
    {-std::numeric_limits<double>::infinity(), "-inf"},
};

struct Parsed {
    const char* text;
    double value;
};

// A leading zero doesn't mean octal: 018 is 18. Surrounding blanks are skipped, and an exponent
// out of range gives infinity or zero instead of being refused.
const Parsed parsed[] = {
    {"018", 18},
    {"001", 1},
    {"42", 42},
    {"  7  ", 7},
    {"\t3\r\n", 3},
    {"-2.5", -2.5},
    {"+4", 4},
    {".5", 0.5},
    {"5.", 5},
    {"1e3", 1000},
    {"2.5E-1", 0.25},
    {"1e999", HUGE_VAL},
    {"1e-999", 0},
};

// The C library's strtod would take inf, nan, 0x10 and the front of 12abc; here the whole text
// must be a plain decimal number.
const char* const not_numbers[] = {"", "   ", "abc", "12abc", "0x10", "inf", "nan", "-", ".", "1e", "1 2", "--1"};

}  // namespace

TEST(NumberText, RealsPrintWholeOrWithTwoDecimals) {
    for (const Printed& p : printed) {
        SCOPED_TRACE(p.text);
        EXPECT_EQ(gm::string(real(p.value)), p.text);
    }
}

// The largest numbers print every digit of the whole number they are, and read back as
// themselves; the text never holds anything but the number.
TEST(NumberText, HugeNumbersPrintAllTheirDigits) {
    const double huge[] = {1e300, -1e300, std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::lowest(), 1.5e308, 4.2e200};
    for (double d : huge) {
        SCOPED_TRACE(d);
        const std::string text = gm::string(real(d));
        const size_t sign = d < 0 ? 1 : 0;
        // A whole number has floor(log10) + 1 digits, plus one character for a minus: 4.2e200
        // gives 201 characters, -1e300 gives 302.
        EXPECT_EQ(text.size(), sign + static_cast<size_t>(std::floor(std::log10(std::fabs(d)))) + 1);
        EXPECT_EQ(text.find_first_not_of("0123456789", sign), std::string::npos) << text;
        EXPECT_EQ(gm::real_from_string(text).value(), d);
    }
    // The digits are those of the double nearest to 1e300, so they stop being zeros after the
    // seventeenth, where a shortest-form printer would go on with zeros.
    EXPECT_EQ(gm::string(real(1e300)).substr(0, 20), "10000000000000000525");
}

TEST(NumberText, PlainNumbersPrintLikeReals) {
    EXPECT_EQ(gm::string(5), "5");
    EXPECT_EQ(gm::string(int64_t{3189619536}), "3189619536");
    EXPECT_EQ(gm::string(0.3), "0.30");
    EXPECT_EQ(gm::string(true), "1");
    EXPECT_EQ(gm::string(std::string("as is")), "as is");
}

TEST(NumberText, TextsTurnIntoNumbers) {
    for (const Parsed& p : parsed) {
        SCOPED_TRACE(p.text);
        EXPECT_EQ(gm::real_from_string(p.text).value(), p.value);
    }
}

TEST(NumberText, BadTextGivesZeroAndSaysSo) {
    for (const char* text : not_numbers) {
        SCOPED_TRACE(text);
        // Capture surrounds just the conversion, so the line found belongs to this text and not to
        // an earlier one.
        testing::internal::CaptureStdout();
        const real r = gm::real_from_string(text);
        const std::string console = testing::internal::GetCapturedStdout();
        EXPECT_EQ(r.value(), 0.0);
        EXPECT_NE(console.find("not a number"), std::string::npos) << console;
    }
}

TEST(NumberText, ValuesTurnIntoNumbers) {
    EXPECT_EQ(gm::to_real(gm::Value(2.5)).value(), 2.5);
    EXPECT_EQ(gm::to_real(gm::Value("018")).value(), 18);
    // A handle converts to its bare index, here 3, and its kind is dropped.
    EXPECT_EQ(gm::to_real(gm::Value(gm::Handle{gm::handle_kind::ds_list, 3})).value(), 3);
    testing::internal::CaptureStdout();
    EXPECT_EQ(gm::to_real(gm::Value()).value(), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("not a number"), std::string::npos);
}
