/*
 * Pins down how gm::real compares and converts: comparisons allow a difference of 1e-05, and a
 * number counts as true only above one half. A table holds the expected results for pairs on
 * either side of that tolerance.
 */
#include <gtest/gtest.h>

#include "runtime/real.h"

using gm::real;

namespace {

// Exactly one of lt, eq and gt holds in a row; le is lt or eq, and ge is gt or eq.
struct Comparison {
    double a, b;
    bool eq, lt, le, gt, ge;
};

// Values within 1e-05 of each other are equal, and then neither is below the other.
const Comparison comparisons[] = {
    {19.999995, 20, true, false, true, false, true},
    {19.99998, 20, false, true, true, false, false},
    {20, 19.999995, true, false, true, false, true},
    {20.0000101, 20, false, false, false, true, true},
    {20.00001, 20, true, false, true, false, true},
    {-1e-06, 0, true, false, true, false, true},
    {0.1 + 0.2, 0.3, true, false, true, false, true},
    {1, 2, false, true, true, false, false},
};

}  // namespace

TEST(Real, ComparisonsTreatNearValuesAsEqual) {
    for (const Comparison& c : comparisons) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(real(c.a) == real(c.b), c.eq);
        EXPECT_EQ(real(c.a) != real(c.b), !c.eq);
        EXPECT_EQ(real(c.a) < real(c.b), c.lt);
        EXPECT_EQ(real(c.a) <= real(c.b), c.le);
        EXPECT_EQ(real(c.a) > real(c.b), c.gt);
        EXPECT_EQ(real(c.a) >= real(c.b), c.ge);
    }
}

TEST(Real, AccumulatedErrorStillCountsAsZero) {
    EXPECT_TRUE(real(10) - real(0.1) * 100 == 0);
    real sum = 0;
    // In plain doubles ten additions of 0.1 end just below 1, so without the tolerance the sum
    // would be unequal to 1 and less than it.
    for (int i = 0; i < 10; ++i) sum += 0.1;
    EXPECT_TRUE(sum == 1);
    EXPECT_FALSE(sum < 1);
}

TEST(Real, FlagsAreTrueAboveOneHalf) {
    // One half itself is still false, and so are negative numbers.
    EXPECT_FALSE(static_cast<bool>(real(0.5)));
    EXPECT_TRUE(static_cast<bool>(real(0.51)));
    EXPECT_FALSE(static_cast<bool>(real(-1)));
    EXPECT_EQ(real(true).value(), 1.0);
    EXPECT_EQ(real(false).value(), 0.0);
}
