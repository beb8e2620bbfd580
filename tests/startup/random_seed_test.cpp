/*
 * Checks that set_seed returns the generator to fixed_seed, so draws repeat, and that
 * set_streaming clears its flag.
 */
#include "startup/random_seed.h"

#include <gtest/gtest.h>

#include "runtime/random.h"
#include "startup/myglobal_store.h"

namespace {

TEST(SetSeed, TwiceIsOnceAndTheFirstDrawRepeats) {
    set_seed();
    const gm::real once = gm::random(1000000);
    set_seed();
    set_seed();
    EXPECT_EQ(gm::random(1000000), once);
    EXPECT_EQ(gm::random_get_seed(), fixed_seed);
}

TEST(SetStreaming, SwitchesTheWindowMoveOff) {
    // Starts at 1, so the 0 must come from the call.
    myglobal.am_i_streaming = 1;
    EXPECT_EQ(set_streaming(), 0);
    EXPECT_EQ(myglobal.am_i_streaming, 0);
}

}  // namespace
