// array_draw_debug as it draws: one text per cell at its spacing, white, then black is left.
#include "runtime/platform/draw_state.h"
#include "runtime/platform/platform_fixture.h"
#include "startup/debug_drawing.h"

namespace gm::testing {
namespace {

using DebugDrawing = PlatformTest;

TEST_F(DebugDrawing, ATwoByThreeArrayDrawsSixTextsAndLeavesBlack) {
    // Static so that the drawing function, which captures nothing, can set it. It starts at -1, so
    // a 0 afterwards proves that the drawing ran.
    static int colour_after = -1;
    FixtureDrawer::on_draw = [](Instance&) {
        const std::vector<ValueArray> rows = {{Value("A"), Value(1), Value("B")}, {Value("C"), Value(2.5), Value("D")}};
        array_draw_debug(rows, 100, 100, 120, 80);
        colour_after = draw_get_colour();
    };
    start();
    frames();
    EXPECT_EQ(colour_after, 0);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) {
            bool lit = false;
            // One bright pixel in a 40 by 20 box at the cell's corner is enough. The box is
            // smaller than the 120 by 80 spacing, so it holds no other cell's corner; cell 1,2 is
            // searched from x 340, y 180.
            for (int y = 100 + 80 * row; y < 100 + 80 * row + 20 && !lit; ++y)
                for (int x = 100 + 120 * column; x < 100 + 120 * column + 40 && !lit; ++x) lit = pixel(x, y).g > 128;
            EXPECT_TRUE(lit) << "cell " << row << "," << column;
        }
}

}  // namespace
}  // namespace gm::testing
