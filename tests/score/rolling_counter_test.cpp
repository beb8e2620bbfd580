// The rolling counter's arithmetic: set-up of a count, the rolling of the places, the speed
// profile, and how counts start and end.
#include "score/rolling_counter.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/maths.h"
#include "score/draw_place.h"

using score::RollingCounter;
using gm::real;

namespace {

// Steps the counter until the count ends (or the step limit is hit); returns the steps taken.
int run_count(RollingCounter& c, real playerscore, real target, int limit = 100000) {
    // A step has to run before counting is tested, because the step itself starts the count. A
    // count that starts and ends in the same step therefore returns 1. The limit keeps a count
    // that never ends from hanging the test.
    int steps = 0;
    do {
        c.step(playerscore, target);
        ++steps;
    } while (c.counting == 1 && steps < limit);
    return steps;
}

// The digit each drawn place shows; position 10 is the strip's last cell, a 0 again.
std::vector<double> places_shown(const RollingCounter& c) {
    // The ones place comes first, so a total of 100 reads {0, 0, 1, 0, 0}.
    std::vector<double> p;
    for (int i = 1; i <= c.total_places_drawn; ++i) {
        const real position = RollingCounter::at(c.ten_count, i);
        p.push_back(position == 10 ? 0 : position.v);
    }
    return p;
}

}  // namespace

TEST(RollingCounter, BothScoresZeroStartsNoCountAndShowsZeros) {
    RollingCounter c;
    for (int i = 0; i < 5; ++i) c.step(0, 0);
    EXPECT_EQ(c.counting, 0);
    EXPECT_EQ(places_shown(c), (std::vector<double>{0, 0, 0, 0, 0}));
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(RollingCounter::at(c.spr_top, i), 0);
}

TEST(RollingCounter, SetUpOfACountSizesItsMarginsAndSpeeds) {
    struct set_up_case {
        double start, target, shown;
        double dir, diff, margin, increase, decrease, max, min;
    };
    // The margin is 0.24 of the difference: 15 gives 3.6, the speed-up edge is its whole part 3,
    // the slow-down edge is 15 - 3 = 12, and the top speed is half of 15 cut to 7. Counting down
    // from 100 swaps the edges to 76 and 24 and makes the speeds negative. In the second row 100
    // is already shown, yet the edges are still measured from the start score 0.
    const set_up_case cases[] = {
        {0, 100, 0, 1, 100, 24, 24, 76, 50, 1},
        {0, 200, 100, 1, 200, 48, 48, 152, 100, 1},
        {0, 15, 0, 1, 15, 3.6, 3, 12, 7, 1},
        {100, 0, 100, -1, 100, 24, 76, 24, -50, -1},
    };
    for (const set_up_case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.start << " to " << k.target);
        RollingCounter c;
        c.odometer_total = k.shown;
        c.step(k.start, k.target);
        EXPECT_EQ(c.spd_dir, k.dir);
        EXPECT_EQ(c.diff, k.diff);
        EXPECT_EQ(c.margin_size, k.margin);
        EXPECT_EQ(c.increase_spd_margin, k.increase);
        EXPECT_EQ(c.decrease_spd_margin, k.decrease);
        EXPECT_EQ(c.max_spd, k.max);
        EXPECT_EQ(c.min_spd, k.min);
        EXPECT_EQ(c.grand_total, k.target);
        EXPECT_EQ(c.target_total, 0);
    }
}

TEST(RollingCounter, FirstKillRollsUpToOneHundredFastInTheMiddleAndSlowAtTheEnd) {
    RollingCounter c;
    int first_unit = 0;
    real fastest = 0;
    real previous = 0;
    int steps = 0;
    // The first step stands outside the loop because counting is still 0 until it has run; it is
    // included in steps.
    c.step(0, 100);
    ++steps;
    while (c.counting == 1 && steps < 100000) {
        c.step(0, 100);
        ++steps;
        // Latched at the first step that reaches a total of 1, and left alone afterwards.
        if (first_unit == 0 && c.odometer_total >= 1) first_unit = steps;
        EXPECT_GE(c.odometer_total, previous);
        previous = c.odometer_total;
        fastest = gm::max(fastest, c.scroll_spd);
        // 24 and 76 are the speed-up and slow-down edges of a count from 0 to 100; the edges
        // themselves are left out of the check.
        if (c.odometer_total > 24 && c.odometer_total < 76) {
            EXPECT_GT(c.scroll_spd, 1);
        }
    }
    EXPECT_EQ(first_unit, 50);           // 0.02 a step for the first unit
    EXPECT_LE(fastest, 50);              // never past the count's top speed
    EXPECT_GT(fastest, 10);
    EXPECT_EQ(c.counting, 0);
    EXPECT_EQ(c.odometer_total, 100);
    EXPECT_EQ(c.scroll_spd, 1);          // slowed to the least speed near the end
    c.step(0, 100);                      // idle again: 00100
    EXPECT_EQ(places_shown(c), (std::vector<double>{0, 0, 1, 0, 0}));
}

TEST(RollingCounter, ASecondRiseKeepsTheOldSpeedUntilItsSlowDownMargin) {
    RollingCounter c;
    run_count(c, 0, 100);
    c.step(0, 200);
    EXPECT_EQ(c.decrease_spd_margin, 152);
    // The step that set up the second count is the first of the 50 that take the total from 100 to
    // 101.
    int steps = 1;
    while (c.odometer_total < 101) {
        c.step(0, 200);
        ++steps;
    }
    EXPECT_EQ(steps, 50);   // still 0.02 a step: the ramp-up lies behind the shown total
    EXPECT_EQ(c.scroll_spd, 1);
    run_count(c, 0, 200);
    EXPECT_EQ(c.odometer_total, 200);
}

TEST(RollingCounter, TargetsThatStartNoCount) {
    struct idle_case {
        const char* what;
        double playerscore, target;
    };
    // Each case starts from a shown total of 100, so a count begun toward -15, 0 or 300 would show
    // up as a total that has moved.
    const idle_case cases[] = {{"target below 0", 0, -15}, {"target back at the start score", 0, 0},
                               {"both equal and raised", 300, 300}};
    for (const idle_case& k : cases) {
        SCOPED_TRACE(k.what);
        RollingCounter c;
        run_count(c, 0, 100);
        c.step(k.playerscore, k.target);
        EXPECT_EQ(c.counting, 0);
        EXPECT_EQ(c.odometer_total, 100);
        EXPECT_EQ(places_shown(c), (std::vector<double>{0, 0, 1, 0, 0}));
    }
}

TEST(RollingCounter, WhileIdleWithADifferentTargetACountIsSetUpAndEndedEveryStep) {
    RollingCounter c;
    run_count(c, 0, 100);
    for (int i = 0; i < 3; ++i) {
        c.step(0, 100);   // 100 is the shown total: the count ends at once
        EXPECT_EQ(c.counting, 0);
        EXPECT_EQ(c.grand_total, 100);
        EXPECT_EQ(places_shown(c), (std::vector<double>{0, 0, 1, 0, 0}));
    }
}

TEST(RollingCounter, ATargetBelowTheShownTotalIsTakenAtOnce) {
    RollingCounter c;
    run_count(c, 0, 100);
    // From 0 to 60 is a rise, but the shown 100 is already past 60, so the first step ends the
    // count on the target instead of rolling there.
    c.step(0, 60);
    EXPECT_EQ(c.counting, 0);
    EXPECT_EQ(c.odometer_total, 60);
}

TEST(RollingCounter, TheTensPlaceRollsOnlyWhileTheOnesShowNine) {
    RollingCounter c;
    // The checks in the loop sit behind conditions on the total, so a count that jumped over 19
    // would never run them. This flag makes the test fail unless 19 was seen with the tens place
    // already moving off its 1.
    bool rolled_at_19 = false;
    c.step(0, 40);
    while (c.counting == 1) {
        c.step(0, 40);
        if (c.odometer_total == 19) {
            EXPECT_EQ(RollingCounter::at(c.scroll_on, 2), 1);
            rolled_at_19 = rolled_at_19 || (RollingCounter::at(c.ten_count, 2) > 1);
        }
        if (c.odometer_total == 20) {
            EXPECT_EQ(RollingCounter::at(c.scroll_on, 2), 0);
            EXPECT_EQ(RollingCounter::at(c.ten_count, 2), 2);
        }
        if (c.odometer_total >= 10 && c.odometer_total < 19 && c.counting == 1) {
            EXPECT_EQ(RollingCounter::at(c.ten_count, 2), 1);
        }
        // Counting up, the ones place reaches a 0 digit as position 10, the strip's last cell, and
        // not as position 0. This holds on the closing step at 40 too, and is why places_shown
        // turns 10 into 0.
        EXPECT_GT(RollingCounter::at(c.ten_count, 1), 0);
        EXPECT_LE(RollingCounter::at(c.ten_count, 1), 10);
    }
    EXPECT_TRUE(rolled_at_19);
}

TEST(RollingCounter, ALargeCountDownEndsOnItsTargetWithEveryPlaceOnTheStrip) {
    RollingCounter c;
    // The shown total has to be set by hand, since the start score handed to step does not change
    // it; a new counter shows 0 and would have nothing to roll down.
    c.odometer_total = 5000;
    const int steps = run_count(c, 5000, 0);
    EXPECT_LT(steps, 100000);
    EXPECT_EQ(c.odometer_total, 0);
    // The strip has eleven cells, 0 to 10, so a position outside this range would show rows that
    // are not on it.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_GE(RollingCounter::at(c.ten_count, i), 0);
        EXPECT_LE(RollingCounter::at(c.ten_count, i), 10);
    }
}

TEST(RollingCounter, SixDigitTotalsGrowThePlacesButOnlyFiveAreDrawn) {
    RollingCounter c;
    c.odometer_total = 123456;
    // With both scores 0 no count starts, and an idle step sets the places straight from the
    // total's digits.
    c.step(0, 0);
    EXPECT_EQ(places_shown(c), (std::vector<double>{6, 5, 4, 3, 2}));
    EXPECT_EQ(RollingCounter::at(c.ten_count, 6), 1);
    // The ones digit 6 times the 50 pixel rows of a cell.
    EXPECT_EQ(RollingCounter::at(c.spr_top, 1), 300);
}

TEST(DrawPlace, PlacesStandSideBySideCentredOnTheCounter) {
    // Five places of 50 pixels are 250 wide, so centred on 850 they run from 725 to 975. Place 1,
    // the ones, is the rightmost and starts at 925.
    const double expected[] = {925, 875, 825, 775, 725};
    for (int place = 1; place <= 5; ++place) EXPECT_EQ(score::place_left(5, place, 850), expected[place - 1]);
}
