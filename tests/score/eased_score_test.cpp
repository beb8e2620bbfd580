// The older score display's easing and its five-digit text.
#include "score/eased_score.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Index 0 of the result is the start value itself, so index n is the shown score after n steps.
std::vector<double> run(double from, double to, int steps) {
    std::vector<double> shown{from};
    gm::real s = from;
    for (int i = 0; i < steps; ++i) shown.push_back((s = score::eased_score_step(s, to)).v);
    return shown;
}
}  // namespace

TEST(EasedScore, MovesATenthOfTheWayThenOnePointAStep) {
    const std::vector<double> head{0, 10, 19, 27, 34, 41, 47, 52, 57, 61, 65, 68, 71, 74, 77, 79, 81, 83, 85, 86, 87};
    const std::vector<double> to_100 = run(0, 100, 40);
    EXPECT_EQ(std::vector<double>(to_100.begin(), to_100.begin() + 21), head);
    // Near the target a tenth is less than a point: from 96 it is 0.4, which rounding alone would
    // drop. The least step of 1 carries the score on to 100.
    EXPECT_EQ(to_100[32], 99);
    EXPECT_EQ(to_100[33], 100);
    EXPECT_EQ(to_100[40], 100);

    // A tenth of 15 is 1.5 and shows as 2, while 65 toward 100 comes to 68.5 and shows as 68:
    // halves land on the even score.
    const std::vector<double> to_15 = run(0, 15, 16);
    EXPECT_EQ(to_15[1], 2);
    EXPECT_EQ(to_15[2], 3);
    EXPECT_EQ(to_15[13], 14);
    EXPECT_EQ(to_15[14], 15);
    EXPECT_EQ(to_15[16], 15);
}

TEST(EasedScore, EdgesOfTheEasingRule) {
    struct ease_case {
        double shown, target, next;
    };
    // The last case moves 1.1 and rounds to 1.
    const ease_case cases[] = {{20, 10, 19}, {10, 20, 11}, {100, 0, 90}, {50, 50, 50}, {0, 11, 1}};
    for (const ease_case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.shown << " toward " << k.target);
        EXPECT_EQ(score::eased_score_step(k.shown, k.target), k.next);
    }
}

TEST(EasedScore, TextIsPaddedToFiveDigitsAndLongerScoresStayWhole) {
    EXPECT_EQ(score::padded_score_text(0), "00000");
    EXPECT_EQ(score::padded_score_text(150), "00150");
    EXPECT_EQ(score::padded_score_text(123456), "123456");
}
