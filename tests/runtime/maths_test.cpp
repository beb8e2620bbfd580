/*
 * Holds the runtime's maths functions to tables of inputs and expected results. Results are
 * unwrapped with value() and compared as plain doubles, because the wrapper's own comparison is
 * tolerant and could hide a small error. A tolerance appears only where trigonometry or angle
 * wrapping may round. Where a function reports bad input on the console, the test captures
 * standard output around the calls and looks for a word of the message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/maths.h"

using gm::real;

namespace {

struct Unary {
    double in, out;
};

// Operands in call order, then the result: a is the dividend for div and mod, and the angle turned
// to for angle_difference.
struct Binary {
    double a, b, out;
};

// Exact comparison: these results must not lean on the tolerant one.
void expect_same(real got, double want) {
    EXPECT_EQ(got.value(), want);
    // Equality treats -0.0 and 0.0 as the same, so the sign bit is checked on its own; rounding
    // -0.5 must give -0.0.
    EXPECT_EQ(std::signbit(got.value()), std::signbit(want));
}

}  // namespace

TEST(Maths, RoundSendsHalvesToTheEvenNeighbour) {
    // 2.5 goes down to 2 while 3.5 goes up to 4. At 1e16 + 2 doubles have no fraction left, so the
    // value must come back unchanged.
    const Unary cases[] = {
        {0.5, 0},   {1.5, 2},   {2.5, 2},   {3.5, 4},   {-0.5, -0.0}, {-1.5, -2}, {-2.5, -2},
        {0.49, 0},  {0.51, 1},  {2.4, 2},   {2.6, 3},   {-2.6, -3},   {7, 7},     {1e16 + 2, 1e16 + 2},
        {12.5, 12}, {13.5, 14}, {-0.2, -0.0},
    };
    for (const Unary& c : cases) {
        SCOPED_TRACE(c.in);
        expect_same(gm::round(c.in), c.out);
    }
}

TEST(Maths, WholeAndFractionalParts) {
    // The fraction keeps the sign of its input: -2.75 gives -0.75, not the 0.25 left after
    // subtracting the floor.
    const struct {
        double in, floor, ceil, frac;
    } cases[] = {
        {2.75, 2, 3, 0.75}, {-2.75, -3, -2, -0.75}, {4, 4, 4, 0}, {-0.5, -1, -0.0, -0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        expect_same(gm::floor(c.in), c.floor);
        expect_same(gm::ceil(c.in), c.ceil);
        EXPECT_EQ(gm::frac(c.in).value(), c.frac);
    }
}

TEST(Maths, DivTruncatesOperandsAndQuotientTowardZero) {
    // Operands lose their fractions before the division: 7.9 div 2.9 is 7 / 2 = 3.5, so 3, whereas
    // dividing first would give 2.72 and so 2.
    const Binary cases[] = {
        {-7, 2, -3}, {7, 2, 3},   {7, -2, -3},   {-7, -2, 3},   {416.9, 32, 13},
        {-0.5, 32, 0}, {7.9, 2.9, 3}, {383, 384, 0}, {768, 384, 2},
    };
    for (const Binary& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " div " << c.b);
        EXPECT_EQ(gm::div(c.a, c.b).value(), c.out);
    }
}

TEST(Maths, ModKeepsTheSignOfTheDividend) {
    // Unlike div, mod keeps fractions: 5.5 mod 2 is 1.5. A negative dividend is not wrapped
    // upward, so -370 mod 360 is -10.
    const Binary cases[] = {
        {-7, 2, -1}, {7, 2, 1}, {7, -2, 1}, {-7, -2, -1}, {5.5, 2, 1.5}, {29, 5, 4}, {-370, 360, -10}, {10, 5, 0},
    };
    for (const Binary& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " mod " << c.b);
        EXPECT_EQ(gm::mod(c.a, c.b).value(), c.out);
    }
}

TEST(Maths, DivisionByZeroGivesZeroAndSaysSo) {
    // One capture spans all three calls, since googletest allows only one capture of standard
    // output at a time.
    testing::internal::CaptureStdout();
    EXPECT_EQ(gm::div(5, 0).value(), 0);
    EXPECT_EQ(gm::div(5, 0.4).value(), 0);   // 0.4 loses its fraction first
    EXPECT_EQ(gm::mod(5, 0).value(), 0);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(console.find("div:"), std::string::npos);
    EXPECT_NE(console.find("mod:"), std::string::npos);
}

TEST(Maths, SmallHelpers) {
    EXPECT_EQ(gm::abs(-3.5).value(), 3.5);
    EXPECT_EQ(gm::sign(-0.001).value(), -1);
    EXPECT_EQ(gm::sign(0).value(), 0);
    EXPECT_EQ(gm::sign(12).value(), 1);
    EXPECT_EQ(gm::sqr(-3).value(), 9);
    EXPECT_EQ(gm::sqrt(16).value(), 4);
    EXPECT_EQ(gm::power(2, 10).value(), 1024);
    EXPECT_EQ(gm::power(9, 0.5).value(), 3);
    EXPECT_EQ(gm::lerp(0, 200, 0.25).value(), 50);
    EXPECT_EQ(gm::lerp(10, 20, 1.5).value(), 25);   // not clamped
    testing::internal::CaptureStdout();
    EXPECT_EQ(gm::sqrt(-4).value(), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("negative"), std::string::npos);
}

TEST(Maths, MinMaxMedianMeanTakeAnyCount) {
    EXPECT_EQ(gm::min(3).value(), 3);
    EXPECT_EQ(gm::min(3, -1, 2).value(), -1);
    EXPECT_EQ(gm::max(3, -1, 2, 8.5).value(), 8.5);
    EXPECT_EQ(gm::median(5, -5, 2).value(), 2);
    // Arguments need no order: these sort to -5, 5, 12, so the middle is 5.
    EXPECT_EQ(gm::median(5, -5, 12).value(), 5);
    EXPECT_EQ(gm::median(5, -5, -12).value(), -5);
    EXPECT_EQ(gm::median(4, 1, 3, 2).value(), 2);   // lower middle of an even count
    EXPECT_EQ(gm::mean(1, 2, 3, 4).value(), 2.5);
}

TEST(Maths, ClampLetsTheUpperBoundWinWhenBoundsCross) {
    // The input 1.0000000001 must become exactly 1, so a value just over a bound is replaced by
    // the bound and not passed as equal.
    const struct {
        double v, lo, hi, out;
    } cases[] = {
        {5, 0, 10, 5}, {-3, 0, 10, 0}, {12, 0, 10, 10}, {1.0000000001, 0, 1, 1},
        {5, 10, 0, 0},   // crossed: max(10, 5) = 10, then min(0, 10) = 0
        {-5, 3, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v << " in " << c.lo << ".." << c.hi);
        EXPECT_EQ(gm::clamp(c.v, c.lo, c.hi).value(), c.out);
    }
}

TEST(Maths, BitOperationsWorkOnWholeParts) {
    // 12.9 becomes 12, binary 1100; with 1010 that leaves 1000, which is 8.
    EXPECT_EQ(gm::bit_and(12.9, 10).value(), 8);
    EXPECT_EQ(gm::bit_or(12, 3).value(), 15);
    EXPECT_EQ(gm::bit_xor(12, 10).value(), 6);
    EXPECT_EQ(gm::bit_not(0).value(), -1);
    EXPECT_EQ(gm::bit_not(5).value(), -6);
    EXPECT_EQ(gm::shift_left(1, 4).value(), 16);
    EXPECT_EQ(gm::shift_left(1, 63).value(), -9223372036854775808.0);   // into the sign bit
    // C++ leaves shifts by 64 or more undefined for a 64-bit integer, so these need a rule: left
    // gives 0, right gives -1 for negatives and 0 otherwise.
    EXPECT_EQ(gm::shift_left(3, 64).value(), 0);
    EXPECT_EQ(gm::shift_right(-16, 2).value(), -4);   // arithmetic: the sign stays
    EXPECT_EQ(gm::shift_right(-1, 1).value(), -1);
    EXPECT_EQ(gm::shift_right(-5, 70).value(), -1);
    EXPECT_EQ(gm::shift_right(5, 70).value(), 0);
    EXPECT_EQ(gm::bit_and(-6, 15).value(), 10);   // low four bits of a negative digit
}

TEST(Maths, IntegerConversionStaysDefinedOutsideTheRange) {
    EXPECT_EQ(gm::to_int64(-2.9), -2);
    // Casting NaN or an out-of-range double to an integer is undefined in C++. Here NaN becomes 0
    // and the rest stop at the nearest limit.
    EXPECT_EQ(gm::to_int64(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(gm::to_int64(1e30), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(gm::to_int64(-1e30), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(gm::to_int64(-std::numeric_limits<double>::infinity()), std::numeric_limits<int64_t>::min());
}

TEST(Maths, DirectionsAreCounterClockwiseWithYDown) {
    // A target above has a smaller y, so (0, -10) lies at 90. Two equal points give 0.
    const struct {
        double x2, y2, dir;
    } cases[] = {
        {10, 0, 0}, {0, -10, 90}, {-10, 0, 180}, {0, 10, 270}, {5, -5, 45}, {5, 5, 315}, {0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "to " << c.x2 << "," << c.y2);
        EXPECT_NEAR(gm::point_direction(0, 0, c.x2, c.y2).value(), c.dir, 1e-9);
    }
    EXPECT_EQ(gm::point_distance(1, 1, 4, 5).value(), 5);
}

TEST(Maths, LengthdirIsExactOnTheAxes) {
    // A plain cosine of 90 degrees in radians comes out near 6e-17, which exact equality rejects.
    // Angles outside one turn wrap: -90 acts as 270, and 450 as 90.
    const struct {
        double dir, x, y;
    } cases[] = {
        {0, 1, 0}, {90, 0, -1}, {180, -1, 0}, {270, 0, 1}, {360, 1, 0}, {-90, 0, 1}, {450, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        EXPECT_EQ(gm::lengthdir_x(1, c.dir).value(), c.x);
        EXPECT_EQ(gm::lengthdir_y(1, c.dir).value(), c.y);
    }
    EXPECT_NEAR(gm::lengthdir_x(10, 60).value(), 5, 1e-12);
    EXPECT_NEAR(gm::lengthdir_y(10, 30).value(), -5, 1e-12);
}

TEST(Maths, AngleDifferenceIsTheSignedShortestTurn) {
    // The result is a minus b wrapped into -180 up to but not including 180: 10 - 350 = -340, plus
    // 360 gives 20. A half turn is therefore -180 either way round.
    const Binary cases[] = {
        {10, 350, 20}, {350, 10, -20}, {90, 0, 90}, {0, 90, -90}, {180, 0, -180}, {0, 180, -180},
        {720, 0, 0},   {-30, 30, -60}, {359, 0, -1},
    };
    for (const Binary& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " from " << c.b);
        EXPECT_NEAR(gm::angle_difference(c.a, c.b).value(), c.out, 1e-4);
    }
}

TEST(Maths, AngleUnits) {
    EXPECT_DOUBLE_EQ(gm::degtorad(180).value(), M_PI);
    EXPECT_DOUBLE_EQ(gm::radtodeg(M_PI / 2).value(), 90);
    EXPECT_DOUBLE_EQ(gm::arctan2(1, 1).value(), M_PI / 4);
    EXPECT_EQ(gm::dcos(180).value(), -1);
    // Equal to the last bit, so the whole turn must be dropped without leaving a rounding error.
    EXPECT_EQ(gm::dsin(30 + 360).value(), gm::dsin(30).value());
    EXPECT_NEAR(gm::dsin(30).value(), 0.5, 1e-15);
}
