// The debug counter that keeps its start total in the store.
#include <gtest/gtest.h>

#include "score/obj_coin_total_old2.h"
#include "startup/myglobal_store.h"

class DebugScoreCounterTest : public ::testing::Test {
protected:
    void SetUp() override { myglobal_create(myglobal); }
    obj_coin_total_old2 counter;
};

TEST_F(DebugScoreCounterTest, WithoutATargetThePlacesShowTheStoredTotal) {
    myglobal.old_score = 250;
    counter.step();
    EXPECT_EQ(counter.counter.counting, 0);
    EXPECT_EQ(score::RollingCounter::at(counter.counter.ten_count, 1), 0);
    EXPECT_EQ(score::RollingCounter::at(counter.counter.ten_count, 2), 5);
    EXPECT_EQ(score::RollingCounter::at(counter.counter.ten_count, 3), 2);
}

TEST_F(DebugScoreCounterTest, ARiseJumpsToTheTargetAndTheSecondCountNeverEnds) {
    myglobal.newplayerscore = 100;
    counter.step();
    EXPECT_EQ(counter.counter.spd_inc, 5);
    EXPECT_EQ(myglobal.old_score, 100);
    EXPECT_EQ(counter.counter.counting, 0);   // shown 0 equals the grand total of 0

    counter.step();                            // the second count: nothing to count
    EXPECT_EQ(counter.counter.counting, 1);
    EXPECT_EQ(counter.counter.starting_total, 100);
    EXPECT_EQ(counter.counter.margin_size, 0);
    const double hundreds_before = score::RollingCounter::at(counter.counter.ten_count, 3).v;
    for (int i = 0; i < 40; ++i) counter.step();
    EXPECT_EQ(counter.counter.counting, 1);
    EXPECT_EQ(counter.counter.odometer_total, 100);
    EXPECT_EQ(counter.counter.grand_total, 0);
    // The hundreds turn 0.02 a step while the shown total stays 100.
    EXPECT_NEAR(score::RollingCounter::at(counter.counter.ten_count, 3).v - hundreds_before, 0.8, 1e-6);
    EXPECT_TRUE(counter.counter.spd_inc == counter.counter.spd_inc);   // a number, not NaN
    EXPECT_EQ(score::RollingCounter::at(counter.counter.ten_count, 4), 0);
}
