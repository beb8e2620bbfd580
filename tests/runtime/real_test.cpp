#include <gtest/gtest.h>

#include "runtime/real.h"

using gm::real;

TEST(Real, ComparisonsTreatNearValuesAsEqual) {
    EXPECT_FALSE(real(19.999995) < real(20));
    EXPECT_TRUE(real(19.999995) == 20);
    EXPECT_TRUE(real(19.99998) < 20);
    EXPECT_TRUE(real(10) - real(0.1) * 100 == 0);
    EXPECT_TRUE(real(20) <= 19.999995);
    EXPECT_TRUE(real(20.0000101) > 20);
}
