/*
 * Checks the generation timer: start_timer notes a start in the store, end_timer_output works out
 * total_time in seconds and prints one line. All timings share the store's single start_time, so
 * nested builds affect each other. One test runs on the real clock, another on a clock it moves by
 * hand.
 */
#include "startup/generation_timer.h"

#include <gtest/gtest.h>

#include "runtime/clock.h"

namespace {

TEST(GenerationTimer, LinePrintsSecondsTheRuntimeWay) {
    EXPECT_EQ(generation_time_line(0.5), "Time Taken to Generate 0.50 Seconds");
    EXPECT_EQ(generation_time_line(1.2345), "Time Taken to Generate 1.23 Seconds");
    EXPECT_EQ(generation_time_line(2), "Time Taken to Generate 2 Seconds");
}

TEST(GenerationTimer, NestedBuildMeasuresFromTheInnermostStart) {
    myglobal_store store;
    testing::internal::CaptureStdout();
    start_timer(store);          // outer build
    start_timer(store);          // inner rebuild overwrites the start
    const gm::real inner_start = store.start_time;
    end_timer_output(store);     // inner build ends
    const gm::real first = store.total_time;
    end_timer_output(store);     // outer build ends
    std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(store.start_time, inner_start);
    // At least, not greater: the real clock may not have moved between the two ends.
    EXPECT_GE(store.total_time, first);
    EXPECT_EQ(store.total_time, (store.end_time - store.start_time) / 1000000);
    EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 2);
    // With start position 0, rfind can match only at the front, so this is a prefix check.
    EXPECT_EQ(console.rfind("Time Taken to Generate ", 0), 0u);
}

}  // namespace

namespace {

TEST(GenerationTimer, HalfASecondBuildShowsZeroPointFifty) {
    std::int64_t now = 1000000;
    // Microseconds: moving from 1000000 to 1500000 gives 500000 / 1000000 = 0.5 seconds.
    gm::clock_set_timer_source([&] { return now; });
    myglobal_store store;
    testing::internal::CaptureStdout();
    start_timer(store);
    now += 500000;
    end_timer_output(store);
    std::string console = testing::internal::GetCapturedStdout();
    // The lambda refers to the local now, so it must be replaced before this test returns.
    gm::clock_set_timer_source({});
    EXPECT_EQ(store.total_time, 0.5);
    EXPECT_EQ(console, "Time Taken to Generate 0.50 Seconds\n");
}

}  // namespace
