// The score and cash panel's lines and the mouse probe's read-out.
#include <gtest/gtest.h>

#include "score/mouse_probe.h"
#include "score/score_panel.h"

TEST(ScorePanel, LinesShowScoreAndCashAsText) {
    struct panel_case {
        double score, cash;
        const char* first;
        const char* second;
    };
    // A whole number prints without decimals and a fraction with two, so 2.5 becomes 2.50 but 1200
    // stays as it is.
    const panel_case cases[] = {{0, 0, "Score :- 0", "Cash :- 0"}, {2.5, 1200, "Score :- 2.50", "Cash :- 1200"}};
    for (const panel_case& k : cases) {
        const auto lines = score::panel_lines(k.score, k.cash);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], k.first);
        EXPECT_EQ(lines[1], k.second);
    }
}

TEST(MouseProbe, BeforeAnyClickTheReadOutNamesNoInstance) {
    obj_mouse_control probe;
    probe.create();
    // -4 is GameMaker's value for no instance, and create has to run first to put the probe in its
    // starting state.
    EXPECT_EQ(probe.read_out(), "Your Mouse Click:-4");
}
