/*
 * Checks two users of the level's grids. grid_place_meeting probes the cells under an instance's
 * corners and position as if it stood elsewhere, and gives 1 when one of them differs from the
 * asked value. delete_tiles_x_y empties one block of the tilemap and the path grid, but leaves
 * whole_screen_grid alone. Both find their grids through myglobal, so the handles must be set
 * before the calls.
 */
#include "startup/level_grid_queries.h"

#include <gtest/gtest.h>

#include "runtime/ds_grid.h"
#include "runtime/layers.h"
#include "runtime/mp_grid.h"
#include "runtime/sprites.h"
#include "startup_world.h"

namespace {

constexpr gm::real floor_code = -5;
constexpr gm::real wall_code = -6;

// A floor of 10 by 10 tiles, all floor, and a walker whose box is 20 by 20 pixels at its
// position (right and bottom edges at x + 19, y + 19).
class GridPlaceMeeting : public StartupWorld {
protected:
    GridPlaceMeeting() {
        gm::SpriteDef box;
        box.width = 20;
        box.height = 20;
        gm::sprite_define(0, box);
        gm::ObjectDef walker;
        walker.index = 300;
        walker.name = "walker";
        walker.sprite = 0;
        gm::define_object<gm::Instance>(walker);
        myglobal.whole_screen_grid = gm::ds_grid_create(10, 10);
        gm::ds_grid_set_region(myglobal.whole_screen_grid, 0, 0, 9, 9, floor_code);
        self = gm::world().find(gm::instance_create_depth(100, 100, 0, 300));
    }

    // With the default value a result of 1 means that something under the box is not floor.
    gm::real meets(gm::real x, gm::real y, gm::real value = floor_code) {
        return grid_place_meeting(*self, x, y, value);
    }

    gm::Instance* self = nullptr;
};

TEST_F(GridPlaceMeeting, WholeBoxOnFloorMeetsNothingAndTheInstanceStays) {
    // The box covers 40..59 both ways, all within cell 1, which spans pixels 32 to 63.
    EXPECT_EQ(meets(40, 40), 0);
    // The instance stands at (100, 100), so a probe at (40, 40) must leave its real position as it
    // was.
    EXPECT_EQ(self->x, 100);
    EXPECT_EQ(self->y, 100);
}

TEST_F(GridPlaceMeeting, AnyCornerOrThePositionOnAWallMeets) {
    // At (50, 50) the corners lie in four different cells.
    struct wall_case {
        int cx, cy;
        const char* corner;
    };
    // The box covers 50..69 and a cell border lies at 64, so left and top fall in cell 1, right
    // and bottom in cell 2.
    const wall_case cases[] = {{2, 1, "top right"}, {1, 1, "top left"}, {2, 2, "bottom right"}, {1, 2, "bottom left"}};
    for (const auto& c : cases) {
        gm::ds_grid_set(myglobal.whole_screen_grid, c.cx, c.cy, wall_code);
        EXPECT_EQ(meets(50, 50), 1) << c.corner;
        // Put back to floor so that the next case has only its own wall.
        gm::ds_grid_set(myglobal.whole_screen_grid, c.cx, c.cy, floor_code);
    }
    EXPECT_EQ(meets(50, 50), 0);

    // A box wider than a cell, centred on its position: the corners straddle the wall cell.
    gm::SpriteDef wide;
    wide.width = 70;
    wide.height = 70;
    wide.xorigin = 35;
    wide.yorigin = 35;
    gm::sprite_define(1, wide);
    self->sprite_index = 1;
    gm::ds_grid_set(myglobal.whole_screen_grid, 3, 3, wall_code);
    // The box spans 77..146, so its corners lie in cells 2 and 4; only the position, 112 / 32 =
    // 3.5, reads cell 3.
    EXPECT_EQ(meets(112, 112), 1);
    gm::ds_grid_set(myglobal.whole_screen_grid, 3, 3, floor_code);
    EXPECT_EQ(meets(112, 112), 0);
}

// An unset cell holds 0, which is not the floor code, so asking for floor meets it. Asking for 0
// meets nothing only while the probed cells are all 0.
TEST_F(GridPlaceMeeting, UnstampedCellMeetsFloorAndOnlyUnsetMatchesUnset) {
    gm::ds_grid_set(myglobal.whole_screen_grid, 3, 3, 0);
    EXPECT_EQ(meets(96, 96), 1);
    gm::ds_grid_set_region(myglobal.whole_screen_grid, 0, 0, 9, 9, 0);
    EXPECT_EQ(meets(96, 96, 0), 0);
    gm::ds_grid_set(myglobal.whole_screen_grid, 3, 4, floor_code);
    // The bottom edge is 110 + 19 = 129, and 129 / 32 lands in row 4.
    EXPECT_EQ(meets(96, 110, 0), 1);   // one stamped cell under a corner
}

// Cells run from 0 to 9, and a probe outside them counts as a meeting. Dividing by 32 truncates
// toward zero: -31 gives column 0, but -32 gives -1.
TEST_F(GridPlaceMeeting, EdgesAndBeyond) {
    struct edge_case {
        gm::real x, y;
        gm::real expected;
        const char* what;
    };
    const edge_case cases[] = {
        {300, 40, 0, "box ends on the last column (300 + 19 = 319)"},
        {301, 40, 1, "right corner one pixel past the floor"},
        {40, 301, 1, "bottom corner past the floor"},
        {-31, 40, 0, "corner above -32 reads column 0"},
        {-32, 40, 1, "corner at -32 reads column -1"},
        {40, -31.5, 0, "a fraction above -32 still truncates to row 0"},
        {40, -33, 1, "row -2 is outside"},
    };
    for (const auto& c : cases) EXPECT_EQ(meets(c.x, c.y), c.expected) << c.what;
    gm::ds_grid_set(myglobal.whole_screen_grid, 0, 1, wall_code);
    // The left corner at -20 truncates to column 0, and 40 / 32 gives row 1, the wall cell.
    EXPECT_EQ(meets(-20, 40), 1);   // column 0 now differs
}

// A generator's own variables, as the tile clearing shares them.
struct cursor {
    gm::real column = 0, row = 0, blockcolumn = 0, blockrow = 0;
};

TEST(DeleteTilesXY, EmptiesOneBlockAndLeavesTheCellCodes) {
    // A plain TEST has no fixture to clear the world, so this one resets it before and after.
    gm::world().reset();
    myglobal = myglobal_store{};
    myglobal.rooms_width = 12;
    const int layer = gm::layer_create(0, "roomTileLayer");
    myglobal.rooms_tiles = gm::layer_tilemap_create(layer, 0, 0, 0, 120, 120);
    myglobal.playinglevel_grid = gm::mp_grid_create(0, 0, 120, 120, 32, 32);
    myglobal.whole_screen_grid = gm::ds_grid_create(120, 120);
    for (int cy = 0; cy < 120; ++cy)
        for (int cx = 0; cx < 120; ++cx) {
            gm::tilemap_set(myglobal.rooms_tiles, 5, cx, cy);
            gm::mp_grid_add_cell(myglobal.playinglevel_grid, cx, cy);
            gm::ds_grid_set(myglobal.whole_screen_grid, cx, cy, wall_code);
        }
    cursor generator;
    delete_tiles_x_y(generator, 3, 4);
    int emptied = 0;
    for (int cy = 0; cy < 120; ++cy)
        for (int cx = 0; cx < 120; ++cx) {
            // A block is rooms_width = 12 cells wide, so block (3, 4) starts at 3 * 12 = 36 and 4
            // * 12 = 48.
            const bool inside = cx >= 36 && cx <= 47 && cy >= 48 && cy <= 59;
            EXPECT_EQ(gm::tilemap_get(myglobal.rooms_tiles, cx, cy), inside ? 0 : 5);
            // In the path grid 0 is a free cell and -1 a blocked one.
            EXPECT_EQ(gm::mp_grid_get_cell(myglobal.playinglevel_grid, cx, cy), inside ? 0 : -1);
            EXPECT_EQ(gm::ds_grid_get(myglobal.whole_screen_grid, cx, cy), gm::Value(wall_code));
            emptied += inside;
        }
    EXPECT_EQ(emptied, 144);
    // The block and the finished loop counters are written into the caller's own variables, so a
    // generator sees them after the call.
    EXPECT_EQ(generator.column, 3);
    EXPECT_EQ(generator.row, 4);
    EXPECT_EQ(generator.blockcolumn, 12);
    EXPECT_EQ(generator.blockrow, 12);
    gm::world().reset();
}

}  // namespace
