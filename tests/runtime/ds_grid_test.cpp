/*
 * Drives grids through their integer handles: reading and writing cells, adding, sorting,
 * resizing, filling regions, copying blocks, and the reuse of freed numbers. Most tests change the
 * fixture's grid and compare it whole as one text, so a stray write to another cell shows as well.
 * Misuse is checked through a console capture, where the number of lines matters as much as the
 * unchanged cells. Tests that destroy their own grids do without the fixture.
 */
#include <gtest/gtest.h>

#include "console_capture.h"
#include "runtime/ds.h"
#include "runtime/ds_grid.h"
#include "runtime/ds_grid_cells.h"

using gm::Value;

namespace {

// Gives each test a fresh grid, 3 wide and 2 high. Teardown asks whether the handle still exists
// first, because destroying a grid that is gone writes a console line.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override { grid = gm::ds_grid_create(3, 2); }
    void TearDown() override {
        if (gm::ds_grid_exists(grid)) gm::ds_grid_destroy(grid);
    }
    // Every cell, row after row, as text, to see a whole grid at once.
    std::string cells() const {
        // Commas part the cells of a row and a semicolon ends it, so a 3 by 2 grid of zeros reads
        // "0,0,0;0,0,0;". Numbers and texts look alike here, so tests that care about the kind
        // must read the cell itself.
        std::string out;
        for (int y = 0; y < gm::ds_grid_height(grid); ++y) {
            for (int x = 0; x < gm::ds_grid_width(grid); ++x) {
                out += gm::string(gm::ds_grid_get(grid, x, y)) + (x + 1 < gm::ds_grid_width(grid) ? "," : "");
            }
            out += ";";
        }
        return out;
    }
    int grid = -1;
};

TEST_F(GridTest, StartsAsZerosOfItsSize) {
    EXPECT_EQ(gm::ds_grid_width(grid), 3);
    EXPECT_EQ(gm::ds_grid_height(grid), 2);
    EXPECT_EQ(cells(), "0,0,0;0,0,0;");
    EXPECT_TRUE(gm::ds_exists(grid, gm::ds_type_grid));
    EXPECT_FALSE(gm::ds_exists(grid + 1000, gm::ds_type_grid));
}

TEST_F(GridTest, ReadsOutsideGiveUndefinedWithoutAWord) {
    ConsoleCapture console;
    // Covers both sides of both axes. (3, 0) and (0, 2) are the first positions past the edge,
    // while (2, 1), read after the loop, is the last cell inside.
    struct { int x, y; } outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {3, 2}, {-5, 99}};
    for (auto c : outside) {
        EXPECT_TRUE(gm::ds_grid_get(grid, c.x, c.y).is_undefined()) << c.x << "," << c.y;
    }
    EXPECT_TRUE(gm::ds_grid_get(grid, 2, 1) == 0);
    EXPECT_TRUE((console.count() == 0));
}

TEST_F(GridTest, WritesOutsideChangeNothingAndSaySoOnce) {
    struct { int x, y; bool add; } outside[] = {{-1, 0, false}, {3, 0, false}, {0, 2, true},
                                                {0, -1, true}, {7, 7, false}};
    for (auto c : outside) {
        // A new capture for each write keeps the counts apart, so every write has to report
        // exactly one line by itself.
        ConsoleCapture console;
        if (c.add) {
            gm::ds_grid_add(grid, c.x, c.y, 5);
        } else {
            gm::ds_grid_set(grid, c.x, c.y, 5);
        }
        EXPECT_EQ(console.count(), 1u) << c.x << "," << c.y;
    }
    EXPECT_EQ(cells(), "0,0,0;0,0,0;");
}

TEST_F(GridTest, AddSumsNumbersAndJoinsTexts) {
    // The kind of the starting cell decides: number plus number sums, and a text start joins
    // whatever is added. A fractional number is joined with two decimals, so 0.5 after "x" gives
    // "x0.50".
    struct { Value start; Value added; std::string result; } cases[] = {
        {0, 4, "4"},
        {2.5, 0.25, "2.75"},
        {0, "abc", "abc"},            // a text takes the place of the 0
        {"ab", "cd", "abcd"},
        {"len ", 12, "len 12"},       // the number's text is joined
        {"x", 0.5, "x0.50"},
    };
    for (const auto& c : cases) {
        gm::ds_grid_set(grid, 1, 1, c.start);
        gm::ds_grid_add(grid, 1, 1, c.added);
        EXPECT_EQ(gm::string(gm::ds_grid_get(grid, 1, 1)), c.result);
    }
}

TEST_F(GridTest, SortMovesWholeRowsStablyNumbersBeforeTexts) {
    gm::ds_grid_resize(grid, 2, 5);
    const Value keys[] = {3, "b", 1, "a", 3};
    // The tag column shows which row moved where, and tells the two rows with key 3 apart.
    const Value tags[] = {"first3", "b", "one", "a", "second3"};
    for (int y = 0; y < 5; ++y) {
        gm::ds_grid_set(grid, 0, y, keys[y]);
        gm::ds_grid_set(grid, 1, y, tags[y]);
    }
    gm::ds_grid_sort(grid, 0, true);
    EXPECT_EQ(cells(), "1,one;3,first3;3,second3;a,a;b,b;");
    gm::ds_grid_sort(grid, 0, false);
    // Descending order puts texts first but keeps first3 above second3, so it is not simply the
    // ascending result reversed.
    EXPECT_EQ(cells(), "b,b;a,a;3,first3;3,second3;1,one;");
}

TEST_F(GridTest, SortKeepsTiedRowsInOrderInALongGrid) {
    constexpr int rows = 60;
    gm::ds_grid_resize(grid, 2, rows);
    // The keys run 0, 1, 2, 0, 1, 2 and so on, which gives 20 rows for each key. Column 1 holds
    // the starting row number.
    for (int y = 0; y < rows; ++y) {
        gm::ds_grid_set(grid, 0, y, (y * 7) % 3);
        gm::ds_grid_set(grid, 1, y, y);
    }
    for (bool ascending : {true, false}) {
        gm::ds_grid_sort(grid, 0, ascending);
        for (int y = 1; y < rows; ++y) {
            Value key = gm::ds_grid_get(grid, 0, y);
            Value previous = gm::ds_grid_get(grid, 0, y - 1);
            if (key == previous) {
                // Within one key the starting row numbers must still rise. This holds for the
                // descending pass too, although it starts from the sorted grid, because the first
                // pass left ties in order.
                EXPECT_LT(gm::ds_grid_get(grid, 1, y - 1).as_real().value(),
                          gm::ds_grid_get(grid, 1, y).as_real().value());
            } else {
                EXPECT_EQ(ascending, previous.as_real().value() < key.as_real().value());
            }
        }
    }
}

TEST_F(GridTest, SortByLengthLargestFirstLikeTheQuestionPanel) {
    // The new handle replaces the fixture's, so teardown frees this grid.
    gm::ds_grid_destroy(grid);
    grid = gm::ds_grid_create(3, 7);
    // Adding to fresh cells works as setting them, since they start at 0 and a text takes the
    // place of a 0. Rows 3 to 6 keep key 0 and sort below 30 and 12.
    gm::ds_grid_add(grid, 1, 0, 0);
    gm::ds_grid_add(grid, 2, 0, "");
    gm::ds_grid_add(grid, 1, 1, 12);
    gm::ds_grid_add(grid, 2, 1, "the question");
    gm::ds_grid_add(grid, 1, 2, 30);
    gm::ds_grid_add(grid, 2, 2, "answer line one");
    gm::ds_grid_sort(grid, 1, false);
    EXPECT_TRUE(gm::ds_grid_get(grid, 1, 0) == 30);
    EXPECT_EQ(gm::ds_grid_get(grid, 2, 0).as_string(), "answer line one");
    EXPECT_EQ(gm::ds_grid_get(grid, 2, 1).as_string(), "the question");
}

TEST_F(GridTest, ResizeKeepsCellsAndFillsNewOnesWithZero) {
    gm::ds_grid_set(grid, 0, 0, "a");
    gm::ds_grid_set(grid, 2, 1, "b");
    gm::ds_grid_resize(grid, 4, 3);
    // Cells keep their x and y, not their place in the row-by-row sequence: "b" stays at (2, 1)
    // though the rows are now longer.
    EXPECT_EQ(cells(), "a,0,0,0;0,0,b,0;0,0,0,0;");
    gm::ds_grid_resize(grid, 1, 1);
    EXPECT_EQ(cells(), "a;");
}

TEST_F(GridTest, ClearAndRegionFillCells) {
    gm::ds_grid_clear(grid, 7);
    EXPECT_EQ(cells(), "7,7,7;7,7,7;");
    gm::ds_grid_set_region(grid, 2, 1, 1, 0, "r");   // corners in any order
    EXPECT_EQ(cells(), "7,r,r;7,r,r;");
    ConsoleCapture console;
    // Columns -1 to 0 and rows 1 to 5 leave just cell (0, 1) inside. The whole call reports one
    // line, however many cells were cut off.
    gm::ds_grid_set_region(grid, -1, 1, 0, 5, 0);   // clipped to the grid, and said
    EXPECT_EQ(cells(), "7,r,r;0,r,r;");
    EXPECT_EQ(console.count(), 1u);
}

TEST(Grid, DestroyedHandleIsReportedAndHarmless) {
    int grid = gm::ds_grid_create(2, 2);
    gm::ds_grid_destroy(grid);
    ConsoleCapture console;
    EXPECT_TRUE(gm::ds_grid_get(grid, 0, 0).is_undefined());
    EXPECT_EQ(gm::ds_grid_width(grid), 0);
    gm::ds_grid_set(grid, 0, 0, 1);
    gm::ds_grid_destroy(grid);
    // One line for each of the four calls above, the second destroy included. The width falls back
    // to 0 and the read to undefined.
    EXPECT_EQ(console.count(), 4u);
    EXPECT_FALSE(gm::ds_exists(grid, gm::ds_type_grid));
}

TEST(Grid, LowestFreedNumberIsUsedAgain) {
    int a = gm::ds_grid_create(1, 1);
    int b = gm::ds_grid_create(1, 1);
    EXPECT_GE(a, 0);
    EXPECT_LT(b, 100000);
    gm::ds_grid_destroy(a);
    int c = gm::ds_grid_create(1, 1);
    // The number comes back while b is still live, so an old copy of a would now name the new
    // grid.
    EXPECT_EQ(c, a);
    gm::ds_grid_destroy(b);
    gm::ds_grid_destroy(c);
}

}  // namespace

// A block written at once lands as cell-by-cell writes would, also where it hangs over the
// edge: the cells inside are set, each cell outside is reported.
TEST_F(GridTest, NumbersBlockWritesLikeSingleCells) {
    const gm::real numbers[] = {1, 2, 3, 4};
    ConsoleCapture console;
    // The block covers (2, 1), (3, 1), (2, 2) and (3, 2). Just the first lies inside and takes the
    // 1, and the other three make the three lines.
    gm::ds_grid_set_numbers(grid, 2, 1, 2, 2, numbers);
    EXPECT_EQ(cells(), "0,0,0;0,0,1;");
    EXPECT_EQ(console.count(), 3u);
    EXPECT_TRUE(console.saw("(3, 2) is outside"));
    gm::ds_grid_set(grid, 0, 0, "text");
    gm::ds_grid_set_numbers(grid, 0, 0, 2, 1, numbers);
    EXPECT_EQ(cells(), "1,2,0;0,0,1;");
    EXPECT_TRUE(gm::ds_grid_get(grid, 0, 0).is_real());
}

// Cells kept apart and copied in read back as setting each of them in turn does (a long text,
// a short one, a number, undefined); cells of another count change nothing and say so.
TEST_F(GridTest, CopiedCellsReadAsTheSameCellsSetOneByOne) {
    const Value kept[] = {Value("a text longer than a slot"), Value("018"), Value(-3.25), Value(), Value(7), Value("")};
    gm::GridCells cells(6);
    for (size_t i = 0; i < 6; ++i) cells.set(i, kept[i]);
    gm::ds_grid_set_cells(grid, cells);
    const int one_by_one = gm::ds_grid_create(3, 2);
    // Cell i of the store is column i % 3 of row i / 3, so cell 4 lands at (1, 1).
    for (int i = 0; i < 6; ++i) gm::ds_grid_set(one_by_one, i % 3, i / 3, kept[i]);
    for (int i = 0; i < 6; ++i) {
        const Value got = gm::ds_grid_get(grid, i % 3, i / 3), want = gm::ds_grid_get(one_by_one, i % 3, i / 3);
        EXPECT_EQ(got.is_string(), want.is_string()) << i;
        EXPECT_EQ(got.is_undefined(), want.is_undefined()) << i;
        EXPECT_EQ(gm::string(got), gm::string(want)) << i;
    }
    gm::ds_grid_destroy(one_by_one);
    // The grid must hold its own copy, so a later change to the source store may not reach it.
    cells.set(0, Value("changed after the copy"));
    EXPECT_EQ(gm::string(gm::ds_grid_get(grid, 0, 0)), "a text longer than a slot");

    ConsoleCapture console;
    // Five cells do not fit a grid of six, so nothing is copied, and (1, 0) still reads "018"
    // afterwards.
    gm::ds_grid_set_cells(grid, gm::GridCells(5));
    EXPECT_EQ(console.count(), 1u);
    EXPECT_EQ(gm::string(gm::ds_grid_get(grid, 1, 0)), "018");
}
