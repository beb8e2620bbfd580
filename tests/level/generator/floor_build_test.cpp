/*
 * Builds whole floors from seeds through the FloorTest fixture and checks what the generator
 * leaves in the global store and its grids. One test looks at the sizes and controllers of a
 * single floor; the other goes through fifty seeds, checking first that the block openings agree
 * and then that paths exist from the player. The path check reopens the locked doors in the live
 * grid, so it comes last for each seed, and the next seed starts a new run.
 */
#include "level/generator/floor_fixture.h"

#include <set>
#include <utility>

#include "level/templates/block_sides.h"
#include "level/generator/level_grids.h"
#include "level/generator/obj_generate_level.h"
#include "startup/object_indices.h"
#include "level/generator/restart_level.h"
#include "runtime/ds_grid.h"
#include "runtime/mp_grid.h"
#include "runtime/number_text.h"
#include "runtime/path.h"

namespace {

// The grid is addressed by column first and holds generic values, so the number is converted
// before use.
int block_at(int column, int row) {
    return gm::to_real(gm::ds_grid_get(myglobal.screen_block_number, column, row)).to_int();
}

int block_kind(int column, int row) {
    return gm::to_real(gm::ds_grid_get(myglobal.screen_room_or_corridor, column, row)).to_int();
}

}  // namespace

TEST_F(FloorTest, LevelRoomHasTheFloorsSizeAndControllers) {
    build_first_floor(3189619536);
    const myglobal_store& mg = myglobal;
    EXPECT_EQ(gm::room_get_name(mg.level_room), "rm_level");
    EXPECT_EQ(mg.levelsizewidth, 3840);
    EXPECT_EQ(mg.total_cells_width, 120);
    EXPECT_EQ(mg.gamepercentage, 0.5);
    // The path grid has one column more than the 120 cells, which are 3840 pixels at 32 each.
    EXPECT_EQ(gm::mp_grid_get_hcells(mg.playinglevel_grid), 121);
    EXPECT_EQ(gm::instance_number(obj_index::obj_generate_level), 1);
    EXPECT_EQ(gm::instance_number(obj_index::obj_player), 1);
    EXPECT_EQ(gm::instance_number(obj_index::obj_inventory), 1);
    EXPECT_EQ(mg.screen_view_small, 0);
}

// Over many seeds: neighbours open toward each other on both sides or neither, nothing
// opens off the floor, and every recorded centre of the accepted floor is reachable.
TEST_F(FloorTest, AcceptedFloorsAreConsistentAndReachable) {
    for (int64_t seed = 1; seed <= 50; ++seed) {
        start_run();
        build_first_floor(seed);
        const myglobal_store& mg = myglobal;
        // Fatal on purpose: the player is dereferenced further down, so a floor without one must
        // end the test here.
        ASSERT_EQ(gm::instance_number(obj_index::obj_player), 1) << "seed " << seed;
        const int across = mg.rooms_across.to_int(), down = mg.rooms_down.to_int();
        for (int r = 0; r < down; ++r) {
            for (int c = 0; c < across; ++c) {
                const int b = block_at(c, r);
                if (c + 1 < across) {
                    EXPECT_EQ(block_opens(b, block_side::east), block_opens(block_at(c + 1, r), block_side::west)) << seed;
                } else {
                    EXPECT_FALSE(block_opens(b, block_side::east)) << "seed " << seed << " row " << r;
                }
                if (r + 1 < down) {
                    EXPECT_EQ(block_opens(b, block_side::south), block_opens(block_at(c, r + 1), block_side::north)) << seed;
                } else {
                    EXPECT_FALSE(block_opens(b, block_side::south)) << "seed " << seed << " column " << c;
                }
                EXPECT_FALSE(r == 0 && block_opens(b, block_side::north)) << seed;
                EXPECT_FALSE(c == 0 && block_opens(b, block_side::west)) << seed;
            }
        }
        // The records the test visited, of the blocks it kept, with the locked doors open
        // (the test ran before the doors were placed; a door's two cells block its opening).
        gm::for_each(obj_index::obj_allDoors, [&mg](gm::Instance& door) {
            const int cx = door.x.to_int() / 32, cy = door.y.to_int() / 32;
            // Relies on the order of the object indices: doors up to this one span two cells
            // sideways, the rest two cells downwards. A door at x 320, y 64 starts in cell (10, 2)
            // and also blocks (11, 2) or (10, 3).
            const bool ew = door.object_index <= obj_index::obj_locked_door_EW_Blue;
            gm::mp_grid_clear_cell(mg.playinglevel_grid, cx, cy);
            gm::mp_grid_clear_cell(mg.playinglevel_grid, ew ? cx + 1 : cx, ew ? cy : cy + 1);
        });
        const gm::Instance* player = gm::first_of(obj_index::obj_player);
        const auto* generator = gm::first_of<obj_generate_level>(obj_index::obj_generate_level);
        // One path object serves all queries of a seed and is deleted afterwards, since the
        // runtime doesn't free it by itself.
        const int path = gm::path_add();
        for (size_t k = 0; k < static_cast<size_t>(generator->how_many_rooms.to_int()); ++k) {
            // Blocks of kind 0 were not kept, so their recorded centres need not be reachable.
            if (block_kind(mg.full_room_x[k].to_int(), mg.full_room_y[k].to_int()) == 0) continue;
            // The positions are room pixels, not cells, and the last argument allows diagonal
            // steps.
            EXPECT_TRUE(gm::mp_grid_path(mg.playinglevel_grid, path, player->x, player->y,
                                         mg.rooms_in_level_x[k], mg.rooms_in_level_y[k], true))
                << "seed " << seed << " record " << k;
        }
        gm::path_delete(path);
    }
}
