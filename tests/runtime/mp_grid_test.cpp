/*
 * Checks a grid of free and blocked cells and the planner that writes a route through it into a
 * path, both reached by integer handle. The fixture draws walls from text, plans between cell
 * centres and turns path points back into cells, so routes can be checked step by step. Lengths
 * are compared with hand counts and with a separate Dijkstra search over the same cells. Fixture
 * tests must list each grid they create, because teardown destroys the listed ones and then
 * expects the live counts to be back where they began.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <memory>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "runtime/mp_grid.h"
#include "runtime/path.h"

namespace {

// Width and height of a cell in pixels. The helpers built on it assume a grid with its origin at
// (0, 0).
constexpr double cell = 32;

// Middle of column or row c in pixels: centre(3) is 3 * 32 + 16 = 112.
double centre(int c) { return c * cell + cell / 2; }

// Column h and row v. The defaulted equality also lets whole vectors of cells be compared.
struct Cell {
    int h, v;
    bool operator==(const Cell&) const = default;
};

// A grid and a path, both freed at the end, with helpers to draw walls from text rows
// ('#' blocked) and to read the route back as cells.
class MpGridTest : public ::testing::Test {
protected:
    // Runs even when a fatal assertion ended the test body early, so the grids are freed then too.
    // The counts can only match once everything has been released.
    void TearDown() override {
        for (int g : grids) gm::mp_grid_destroy(g);
        gm::path_delete(path);
        EXPECT_EQ(gm::mp_grid_count(), grids_before);
        EXPECT_EQ(gm::path_count(), paths_before);
    }

    // Recording the handle is what gets the grid destroyed in teardown.
    int make_grid(int w, int h) {
        int g = gm::mp_grid_create(0, 0, w, h, cell, cell);
        grids.push_back(g);
        return g;
    }

    // The row index is v and the character index is h. The width comes from the first row, so
    // there must be at least one row, and all should be equally long. Any character but '#' is
    // free, so S and G serve only as labels for the reader.
    int grid_from(const std::vector<std::string>& rows) {
        int g = make_grid(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
        for (int v = 0; v < static_cast<int>(rows.size()); ++v)
            for (int h = 0; h < static_cast<int>(rows[v].size()); ++h)
                if (rows[v][h] == '#') gm::mp_grid_add_cell(g, h, v);
        return g;
    }

    bool plan(int g, Cell from, Cell to, bool diag) {
        return gm::mp_grid_path(g, path, centre(from.h), centre(from.v), centre(to.h),
                                centre(to.v), diag);
    }

    // Dividing by the cell size and rounding down gives the cell: x = 112 is 3.5 cells, so column
    // 3. Rounding down, unlike a cast alone, would put a point at -1 in column -1 rather than 0.
    std::vector<Cell> route_cells() const {
        std::vector<Cell> cells;
        for (int i = 0; i < gm::path_get_number(path); ++i)
            cells.push_back({static_cast<int>(std::floor(gm::path_get_point_x(path, i).v / cell)),
                             static_cast<int>(std::floor(gm::path_get_point_y(path, i).v / cell))});
        return cells;
    }

    // Every step joins neighbouring free cells; a diagonal step also needs both side cells free.
    void expect_valid_route(int g, bool diag) const {
        // An empty path passes every check here, so callers must also test the planner's result or
        // the number of points.
        std::vector<Cell> cells = route_cells();
        for (const Cell& c : cells) EXPECT_EQ(gm::mp_grid_get_cell(g, c.h, c.v), 0);
        for (size_t i = 1; i < cells.size(); ++i) {
            const Cell a = cells[i - 1], b = cells[i];
            const int dh = std::abs(b.h - a.h), dv = std::abs(b.v - a.v);
            // The sum above 0 rejects two points in a row in one cell, so a route that starts and
            // ends in the same cell must not be given to this helper. A failed ASSERT leaves only
            // the helper; the test goes on.
            ASSERT_TRUE(dh <= 1 && dv <= 1 && dh + dv > 0) << "step " << i;
            if (dh == 1 && dv == 1) {
                ASSERT_TRUE(diag) << "diagonal step " << i;
                // For a step from (1,1) to (2,2) the side cells are (2,1) and (1,2).
                EXPECT_EQ(gm::mp_grid_get_cell(g, b.h, a.v), 0) << "corner cut at " << i;
                EXPECT_EQ(gm::mp_grid_get_cell(g, a.h, b.v), 0) << "corner cut at " << i;
            }
        }
    }

    // Members are initialised in the order they are declared, so both counts are taken before
    // path_add below raises the number of paths. Moving them after it would make teardown expect
    // one path too many.
    int grids_before = gm::mp_grid_count();
    int paths_before = gm::path_count();
    std::vector<int> grids;
    int path = gm::path_add();
};

// Shortest route costs by plain Dijkstra (1 per side step, sqrt 2 per allowed diagonal), as
// an independent yardstick for the planner.
double reference_cost(int g, Cell from, Cell to, bool diag) {
    // The start is not checked for a wall, so callers must make sure it is free. The result is in
    // cells, not pixels, and is infinite when there is no route.
    const int w = gm::mp_grid_get_hcells(g), h = gm::mp_grid_get_vcells(g);
    std::vector<double> dist(static_cast<size_t>(w) * h, INFINITY);
    using Item = std::pair<double, int>;
    // With std::greater the pair with the lowest cost comes out first.
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    dist[from.v * w + from.h] = 0;
    open.push({0, from.v * w + from.h});
    // Cells outside the grid read as blocked, so this also keeps the neighbour loop from indexing
    // dist out of range.
    auto free_at = [&](int x, int y) { return gm::mp_grid_get_cell(g, x, y) == 0; };
    while (!open.empty()) {
        auto [d, c] = open.top();
        open.pop();
        // The queue cannot lower a cost in place, so a cell may sit in it several times; entries
        // dearer than the best known cost are outdated and skipped.
        if (d > dist[c]) continue;
        const int x = c % w, y = c / w;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dy == 0) || (!diag && dx != 0 && dy != 0)) continue;
                if (!free_at(x + dx, y + dy)) continue;
                // Same corner rule as the planner's: with either side cell blocked, the diagonal
                // is not allowed.
                if (dx != 0 && dy != 0 && (!free_at(x + dx, y) || !free_at(x, y + dy))) continue;
                const double nd = d + ((dx != 0 && dy != 0) ? std::sqrt(2.0) : 1.0);
                const int n = (y + dy) * w + x + dx;
                if (nd < dist[n]) {
                    dist[n] = nd;
                    open.push({nd, n});
                }
            }
    }
    return dist[to.v * w + to.h];
}

TEST_F(MpGridTest, RouteGoesAroundAWall) {
    int g = grid_from({
        "..........",
        "....#.....",
        "....#.....",
        "....#.....",
        "....#.....",
        "..........",
    });
    // Positions away from the cell centres: the start (101, 103) lies in cell (3,3) and the goal
    // (286, 97) in cell (8,3).
    const double sx = 3 * cell + 5, sy = 3 * cell + 7, gx = 8 * cell + 30, gy = 3 * cell + 1;
    ASSERT_TRUE(gm::mp_grid_path(g, path, sx, sy, gx, gy, false));
    expect_valid_route(g, false);
    const int n = gm::path_get_number(path);
    // First and last points are exactly the asked positions, not cell centres.
    EXPECT_EQ(gm::path_get_point_x(path, 0), sx);
    EXPECT_EQ(gm::path_get_point_y(path, 0), sy);
    EXPECT_EQ(gm::path_get_point_x(path, n - 1), gx);
    EXPECT_EQ(gm::path_get_point_y(path, n - 1), gy);
    // Points between are cell centres, each at the walker's full speed.
    for (int i = 1; i < n - 1; ++i) {
        EXPECT_EQ(std::fmod(gm::path_get_point_x(path, i).v, cell), cell / 2);
        EXPECT_EQ(std::fmod(gm::path_get_point_y(path, i).v, cell), cell / 2);
        EXPECT_EQ(gm::path_get_point_speed(path, i), 100);
    }
    // Shortest side-step route: 5 columns across and 2 rows round the wall's end, twice.
    EXPECT_EQ(n - 1, 5 + 2 * 2);
}

TEST_F(MpGridTest, DiagonalNeedsBothSideCellsFree) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Cell from, to;
        int points;   // expected number of points, 0 when no route
    };
    // With one side blocked the route takes the free side, giving 3 points. In the last case every
    // diagonal near the walls would cut a corner, so the way is (1,0), (2,0), (3,0), (3,1), (3,2),
    // (2,2): 6 steps, 7 points.
    const Case cases[] = {
        {"open diagonal", {"..", ".."}, {0, 0}, {1, 1}, 2},
        {"one side blocked", {".#", ".."}, {0, 0}, {1, 1}, 3},
        {"other side blocked", {"..", "#."}, {0, 0}, {1, 1}, 3},
        {"both sides blocked, no way round", {".#", "#."}, {0, 0}, {1, 1}, 0},
        {"both sides blocked, way round", {"....", ".S#.", ".#G.", "...."}, {1, 1}, {2, 2}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int g = grid_from(c.rows);
        const bool found = plan(g, c.from, c.to, true);
        EXPECT_EQ(found, c.points > 0);
        EXPECT_EQ(gm::path_get_number(path), c.points);
        expect_valid_route(g, true);
    }
}

TEST_F(MpGridTest, BlockedOrOutsideEndsFailAndLeaveThePathEmpty) {
    int g = grid_from({
        "....",
        ".#..",
        "....",
    });
    struct Case {
        const char* name;
        double sx, sy, gx, gy;
    };
    // Column 3 covers x from 96 up to but not including 128, so a goal at 4 * cell is already
    // outside. A start at y = -0.01 must not be cut to row 0.
    const Case cases[] = {
        {"blocked goal", centre(0), centre(0), centre(1), centre(1)},
        {"blocked start", centre(1), centre(1), centre(3), centre(2)},
        {"goal left of the grid", centre(0), centre(0), -1, centre(0)},
        {"goal right of the grid", centre(0), centre(0), 4 * cell, centre(0)},
        {"goal below the grid", centre(0), centre(0), centre(0), 3 * cell + 0.5},
        {"start above the grid", centre(0), -0.01, centre(3), centre(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm::path_add_point(path, 1, 2, 100);   // an earlier route that must not survive
        // Only the first plan meets the earlier point; the second must leave the emptied path
        // empty.
        for (bool diag : {false, true}) {
            EXPECT_FALSE(gm::mp_grid_path(g, path, c.sx, c.sy, c.gx, c.gy, diag));
            EXPECT_EQ(gm::path_get_number(path), 0);
        }
    }
}

TEST_F(MpGridTest, EnclosedGoalFailsAndLeavesThePathEmpty) {
    // The goal is free, but its pocket of (3,2) and (4,2) is closed by walls on three sides and by
    // the grid's edge on the right. The failure therefore comes from the search running out, not
    // from a blocked end.
    int g = grid_from({
        ".....",
        "..###",
        "..#..",
        "..###",
    });
    gm::path_add_point(path, 1, 2, 100);
    EXPECT_FALSE(plan(g, {0, 0}, {3, 2}, true));
    EXPECT_EQ(gm::path_get_number(path), 0);
}

TEST_F(MpGridTest, RoutesFollowEveryChangeOfTheCells) {
    int g = grid_from({
        ".....",
        "..###",
        "..#..",
        "..###",
    });
    // Each expectation below depends on all changes above it, so the order of the steps matters.
    // Anything the planner kept from an earlier search would show as an outdated answer.
    const Cell from{0, 0}, to{4, 2};
    EXPECT_FALSE(plan(g, from, to, true));
    gm::mp_grid_clear_cell(g, 2, 2);   // a door opens
    EXPECT_TRUE(plan(g, from, to, true));
    gm::mp_grid_add_cell(g, 2, 2);
    EXPECT_FALSE(plan(g, from, to, true));
    // Pixels 96 to 97 by 32 to 33 lie in cell (3,1) alone, which opens the pocket from above.
    gm::mp_grid_clear_rectangle(g, 3 * cell, 1 * cell, 3 * cell + 1, 1 * cell + 1);
    EXPECT_TRUE(plan(g, from, to, false));
    gm::mp_grid_add_rectangle(g, 0, 1 * cell, 5 * cell - 1, 1 * cell + 1);   // all of row 1
    EXPECT_FALSE(plan(g, from, to, false));
    gm::mp_grid_clear_all(g);
    EXPECT_TRUE(plan(g, from, to, false));
    EXPECT_EQ(gm::path_get_number(path), 7);   // 4 across and 2 down, side steps only
}

TEST_F(MpGridTest, StartAndGoalInOneCellGiveTwoPoints) {
    int g = make_grid(3, 3);
    // Both positions fall in cell (1,1), as 40 / 32 and 60 / 32 both round down to 1. The route is
    // just the two asked positions, with no cell centre between them.
    ASSERT_TRUE(gm::mp_grid_path(g, path, 40, 41, 60, 62, true));
    ASSERT_EQ(gm::path_get_number(path), 2);
    EXPECT_EQ(gm::path_get_point_x(path, 1), 60);
    EXPECT_EQ(gm::path_get_point_y(path, 1), 62);
}

TEST_F(MpGridTest, DiagonalStepsShortenTheRoute) {
    int g = make_grid(10, 10);
    ASSERT_TRUE(plan(g, {0, 0}, {9, 9}, false));
    expect_valid_route(g, false);
    // Read before the next plan, which replaces the contents of the same path.
    const double straight = gm::path_get_length(path).v;
    ASSERT_TRUE(plan(g, {0, 0}, {9, 9}, true));
    expect_valid_route(g, true);
    const double diagonal = gm::path_get_length(path).v;
    // 9 steps across and 9 down make 18 sides of 32 pixels; with diagonals 9 steps of 32 times the
    // square root of 2 are enough.
    EXPECT_DOUBLE_EQ(straight, 18 * cell);
    EXPECT_DOUBLE_EQ(diagonal, 9 * std::sqrt(2.0) * cell);
    EXPECT_LT(diagonal, straight);
}

TEST_F(MpGridTest, RoutesAreShortestOnScatteredWalls) {
    // The fixed seed and the standard's fixed sequence for this engine give the same walls on
    // every run.
    std::mt19937 rng(12345);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        int g = make_grid(40, 30);
        for (int v = 0; v < 30; ++v)
            for (int h = 0; h < 40; ++h)
                if (rng() % 100 < 28) gm::mp_grid_add_cell(g, h, v);
        const Cell from{0, 0}, to{39, 29};
        // The random walls may have covered the ends, and the reference search does not check its
        // start.
        gm::mp_grid_clear_cell(g, from.h, from.v);
        gm::mp_grid_clear_cell(g, to.h, to.v);
        for (bool diag : {false, true}) {
            const double best = reference_cost(g, from, to, diag);
            const bool found = plan(g, from, to, diag);
            // An infinite reference cost means the walls cut the ends apart, and the planner must
            // then fail too; such layouts are kept as cases.
            ASSERT_EQ(found, std::isfinite(best));
            if (!found) continue;
            expect_valid_route(g, diag);
            // The reference counts cells, so it is scaled to pixels. The tolerance allows for
            // square roots of 2 added up in another order.
            EXPECT_NEAR(gm::path_get_length(path).v, best * cell, 1e-6);
        }
    }
}

TEST_F(MpGridTest, SameQueryGivesTheSameRoute) {
    int g = grid_from({
        "........",
        "..##....",
        "......#.",
        "........",
    });
    ASSERT_TRUE(plan(g, {0, 0}, {7, 3}, true));
    const std::vector<Cell> first = route_cells();
    // Planning the other way would disturb any working data carried between searches. Where routes
    // tie in length, the choice must depend on the query alone.
    ASSERT_TRUE(plan(g, {7, 3}, {0, 0}, true));   // something else in between
    ASSERT_TRUE(plan(g, {0, 0}, {7, 3}, true));
    EXPECT_EQ(route_cells(), first);
}

TEST_F(MpGridTest, LargeMazeIsSolvedWithTheShortestRoute) {
    // Walls in every fourth column, each open only at the far end from the last one's gap, so
    // the route must wind through the whole grid.
    constexpr int size = 360;
    int g = make_grid(size, size);
    // Walls stand in columns 2, 6 and so on up to 358, 90 in all. Even-numbered walls open in the
    // bottom row and odd ones in the top row.
    for (int h = 2, wall = 0; h < size; h += 4, ++wall)
        for (int v = 0; v < size; ++v)
            if (v != (wall % 2 == 0 ? size - 1 : 0)) gm::mp_grid_add_cell(g, h, v);
    const Cell from{0, 0}, to{size - 1, size - 1};
    ASSERT_TRUE(plan(g, from, to, false));
    expect_valid_route(g, false);
    EXPECT_NEAR(gm::path_get_length(path).v, reference_cost(g, from, to, false) * cell, 1e-6);
    // Each of the 90 walls forces a full run of 359 rows to reach its gap, so a shorter route
    // would have gone through a wall.
    EXPECT_GT(gm::path_get_number(path), 90 * (size - 1));
    ASSERT_TRUE(plan(g, from, to, true));
    expect_valid_route(g, true);
}

TEST_F(MpGridTest, CellsReadBlockedOutsideTheGrid) {
    int g = make_grid(4, 3);
    gm::mp_grid_add_cell(g, 2, 1);
    EXPECT_EQ(gm::mp_grid_get_cell(g, 2, 1), -1);
    EXPECT_EQ(gm::mp_grid_get_cell(g, 1, 2), 0);
    const Cell outside[] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {4, 3}, {-5, 100}};
    for (const Cell& c : outside) {
        SCOPED_TRACE(testing::Message() << c.h << "," << c.v);
        gm::mp_grid_add_cell(g, c.h, c.v);     // ignored
        gm::mp_grid_clear_cell(g, c.h, c.v);   // ignored
        EXPECT_EQ(gm::mp_grid_get_cell(g, c.h, c.v), -1);
    }
    gm::mp_grid_clear_cell(g, 2, 1);
    EXPECT_EQ(gm::mp_grid_get_cell(g, 2, 1), 0);
    // Opposite corners are blocked first, so clearing must reach both the first and the last cell.
    gm::mp_grid_add_cell(g, 0, 0);
    gm::mp_grid_add_cell(g, 3, 2);
    gm::mp_grid_clear_all(g);
    for (int v = 0; v < 3; ++v)
        for (int h = 0; h < 4; ++h) EXPECT_EQ(gm::mp_grid_get_cell(g, h, v), 0);
    EXPECT_EQ(gm::mp_grid_get_cell(-1, 0, 0), -1);   // no such grid
}

TEST_F(MpGridTest, RectanglesCoverEveryCellTheyTouch) {
    // Offset grid of 6 by 4 cells of 32 by 16 pixels starting at room (100, 50).
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        std::vector<std::string> covered;
    };
    // Cell (0,0) spans x 100 to below 132 and y 50 to below 66, so a corner at (132, 66) touches
    // the next column and row. Corners are rounded down: 99.5 is -0.5 pixels from the left side
    // and belongs to column -1, while truncating would pull it into column 0. The grid ends at x =
    // 100 + 6 * 32 = 292, which is already beyond it.
    const Case cases[] = {
        {"inside one cell", 100, 50, 131, 65, {"#.....", "......", "......", "......"}},
        {"edges on boundaries touch the next cells", 100, 50, 132, 66,
         {"##....", "##....", "......", "......"}},
        {"corners in any order", 163.9, 81, 133, 66, {"......", ".#....", "......", "......"}},
        {"clipped by the grid", 0, 0, 101, 51, {"#.....", "......", "......", "......"}},
        {"reaching past the far sides", 260, 90, 1000, 1000,
         {"......", "......", ".....#", ".....#"}},
        {"wholly outside", 0, 0, 99.5, 49.5, {"......", "......", "......", "......"}},
        {"wholly beyond", 292, 50, 400, 60, {"......", "......", "......", "......"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built directly because make_grid fixes the origin and cell size, so it has to be listed
        // by hand for teardown.
        int g = gm::mp_grid_create(100, 50, 6, 4, 32, 16);
        grids.push_back(g);
        gm::mp_grid_add_rectangle(g, c.x1, c.y1, c.x2, c.y2);
        for (int v = 0; v < 4; ++v)
            for (int h = 0; h < 6; ++h)
                EXPECT_EQ(gm::mp_grid_get_cell(g, h, v), c.covered[v][h] == '#' ? -1 : 0)
                    << "cell " << h << "," << v;
        // The far corner (291, 113) is the last whole pixel of the last cell. On a full grid the
        // clear must then cut out exactly the shape that the add drew.
        gm::mp_grid_add_rectangle(g, 100, 50, 291, 113);   // everything
        gm::mp_grid_clear_rectangle(g, c.x1, c.y1, c.x2, c.y2);
        for (int v = 0; v < 4; ++v)
            for (int h = 0; h < 6; ++h)
                EXPECT_EQ(gm::mp_grid_get_cell(g, h, v), c.covered[v][h] == '#' ? 0 : -1)
                    << "cell " << h << "," << v;
    }
}

TEST_F(MpGridTest, PlanningUsesTheGridsOriginAndCellSize) {
    int g = gm::mp_grid_create(100, 50, 3, 2, 20, 10);
    grids.push_back(g);
    EXPECT_EQ(gm::mp_grid_get_left(g), 100);
    EXPECT_EQ(gm::mp_grid_get_top(g), 50);
    EXPECT_EQ(gm::mp_grid_get_hcells(g), 3);
    EXPECT_EQ(gm::mp_grid_get_vcells(g), 2);
    EXPECT_EQ(gm::mp_grid_get_cellwidth(g), 20);
    EXPECT_EQ(gm::mp_grid_get_cellheight(g), 10);
    gm::mp_grid_add_cell(g, 1, 0);
    ASSERT_TRUE(gm::mp_grid_path(g, path, 101, 51, 159, 59, false));
    ASSERT_EQ(gm::path_get_number(path), 5);
    // With (1,0) blocked the route dips through row 1. Its centres there have y = 50 + 10 + 5 = 65
    // and x = 110, 130 and 150; both ends stay as asked.
    const double xs[] = {101, 110, 130, 150, 159}, ys[] = {51, 65, 65, 65, 59};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(gm::path_get_point_x(path, i), xs[i]);
        EXPECT_EQ(gm::path_get_point_y(path, i), ys[i]);
    }
    EXPECT_FALSE(gm::mp_grid_path(g, path, 99, 51, 159, 59, false));   // left of the grid
}

TEST(MpGridHandles, LiveCountAndBadInput) {
    // Without the fixture there is no teardown, so this test frees its own grids and path before
    // the final count.
    const int before = gm::mp_grid_count();
    int a = gm::mp_grid_create(0, 0, 2, 2, 32, 32);
    EXPECT_TRUE(gm::mp_grid_exists(a));
    EXPECT_EQ(gm::mp_grid_count(), before + 1);
    // Zero columns or a zero cell width gives -1, and the count below shows that no grid was kept.
    EXPECT_EQ(gm::mp_grid_create(0, 0, 0, 5, 32, 32), -1);
    EXPECT_EQ(gm::mp_grid_create(0, 0, 5, 5, 0, 32), -1);
    EXPECT_EQ(gm::mp_grid_count(), before + 1);
    gm::mp_grid_destroy(a);
    EXPECT_FALSE(gm::mp_grid_exists(a));
    gm::mp_grid_destroy(a);   // a console message, nothing else
    gm::mp_grid_add_cell(a, 0, 0);
    int p = gm::path_add();
    // A destroyed grid with a live path, and further down a live grid with an unknown path: either
    // bad handle alone makes planning fail.
    EXPECT_FALSE(gm::mp_grid_path(a, p, 1, 1, 40, 40, true));
    int b = gm::mp_grid_create(0, 0, 2, 2, 32, 32);
    EXPECT_FALSE(gm::mp_grid_path(b, p + 1000, 1, 1, 40, 40, true));   // no such path
    gm::path_delete(p);
    gm::mp_grid_destroy(b);
    EXPECT_EQ(gm::mp_grid_count(), before);
}

}  // namespace

// Blocks of cells change as single cells would (cells over the edge ignored), the copy of
// every cell agrees with the single reads, and routes see each change.
TEST_F(MpGridTest, CellBlocksActLikeSingleCells) {
    const int g = make_grid(4, 3);
    const bool wall[] = {true, false, true, true, true, false};   // 3 wide, 2 high
    // Flags are read row by row, so the flag for (h, v) is at (v - 1) * 3 + h - 2; for (3,2) that
    // is 4, which is true.
    gm::mp_grid_add_cells(g, 2, 1, 3, 2, wall);
    std::vector<unsigned char> expected(12, 0);
    expected[1 * 4 + 2] = 1;   // (2,1); (3,1) keeps its flag false, (4,1) is outside
    expected[2 * 4 + 2] = 1;
    expected[2 * 4 + 3] = 1;
    // The copy is row by row with 1 for blocked, whereas a single read gives -1, hence the mapping
    // in the loop below.
    const std::vector<unsigned char> blocked = gm::mp_grid_blocked_cells(g);
    EXPECT_EQ(blocked, expected);
    for (int v = 0; v < 3; ++v)
        for (int h = 0; h < 4; ++h)
            EXPECT_EQ(gm::mp_grid_get_cell(g, h, v), blocked[static_cast<size_t>(v * 4 + h)] ? -1 : 0) << h << "," << v;

    // A full column of wall cuts the grid in two; clearing part of it opens a way again.
    const bool column[] = {true, true, true};
    gm::mp_grid_add_cells(g, 1, 0, 1, 3, column);
    EXPECT_FALSE(gm::mp_grid_path(g, path, centre(0), centre(0), centre(3), centre(0), false));
    // The block covers rows -1 and 0 of column 1. The row above the grid is ignored, so only (1,0)
    // opens.
    gm::mp_grid_clear_cells(g, 1, -1, 1, 2);
    EXPECT_EQ(gm::mp_grid_get_cell(g, 1, 0), 0);
    EXPECT_EQ(gm::mp_grid_get_cell(g, 1, 1), -1);
    EXPECT_TRUE(gm::mp_grid_path(g, path, centre(0), centre(0), centre(3), centre(0), false));
    EXPECT_TRUE(gm::mp_grid_blocked_cells(-5).empty());
}

// Blocks written a row at a time leave every cell, and every route, as writing their cells one
// at a time leaves them: random blocks over a grid, many reaching over its edges, each written
// to one grid as a block and to another cell by cell, with a route asked of both after each.
TEST_F(MpGridTest, RandomBlocksWriteWhatTheirCellsWrittenOneAtATimeWrite) {
    const int w = 17, h = 13;
    const int blocks = make_grid(w, h), single = make_grid(w, h);
    const int other_path = gm::path_add();
    // The engine's sequence is fixed, but the standard leaves the distribution's mapping to the
    // library, so a failing round number can be repeated only with the same library.
    std::mt19937 draw(28);
    auto between = [&draw](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(draw); };
    for (int round = 0; round < 400; ++round) {
        // Corners run from 4 cells before the grid to one past its last column or row, and sizes
        // from 0 to 8, so empty blocks and blocks wholly outside occur too.
        const int bh = between(-4, w), bv = between(-4, h), bw = between(0, 8), bd = between(0, 8);
        if (between(0, 2) == 0) {
            gm::mp_grid_clear_cells(blocks, bh, bv, bw, bd);
            for (int row = 0; row < bd; ++row)
                for (int col = 0; col < bw; ++col) gm::mp_grid_clear_cell(single, bh + col, bv + row);
        } else {
            const auto count = static_cast<size_t>(bw * bd);
            // A plain array, since std::vector<bool> packs its flags and has no bool pointer to
            // pass on. The extra element keeps it from being empty when a side is 0.
            std::unique_ptr<bool[]> add(new bool[count + 1]);
            for (size_t k = 0; k < count; ++k) add[k] = between(0, 1) == 1;
            gm::mp_grid_add_cells(blocks, bh, bv, bw, bd, add.get());
            // Cells with a false flag are left as they were, not cleared, because the block
            // version must do the same.
            for (int row = 0; row < bd; ++row)
                for (int col = 0; col < bw; ++col)
                    if (add[static_cast<size_t>(row * bw + col)]) gm::mp_grid_add_cell(single, bh + col, bv + row);
        }
        // Cells are compared before routes, so a difference in the routes below cannot come from
        // different walls.
        ASSERT_EQ(gm::mp_grid_blocked_cells(blocks), gm::mp_grid_blocked_cells(single)) << "round " << round;
        // The ends may land on walls, so failed plans are compared as well.
        const Cell from{between(0, w - 1), between(0, h - 1)}, to{between(0, w - 1), between(0, h - 1)};
        const bool diag = between(0, 1) == 1;
        const bool found = gm::mp_grid_path(blocks, path, centre(from.h), centre(from.v), centre(to.h), centre(to.v), diag);
        ASSERT_EQ(found, gm::mp_grid_path(single, other_path, centre(from.h), centre(from.v), centre(to.h),
                                          centre(to.v), diag)) << "round " << round;
        ASSERT_EQ(gm::path_get_number(path), gm::path_get_number(other_path)) << "round " << round;
    }
    // The fixture knows nothing of this second path, and teardown would count it as left over.
    gm::path_delete(other_path);
}
