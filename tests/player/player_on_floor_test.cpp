// The player on a generated floor: walking with D until a wall stops it.
#include <gtest/gtest.h>

#include "../level/generator/floor_fixture.h"
#include "player/obj_player.h"
#include "runtime/input.h"
#include "startup/level_grid_queries.h"
#include "startup/object_indices.h"

namespace {

class PlayerOnFloor : public FloorTest {};

TEST_F(PlayerOnFloor, DHeldWalksThreePixelsAStepAndStopsFlushAtAWall) {
    for (int64_t seed : {5, 11, 42}) {
        start_run();
        build_first_floor(seed);
        gm::step_frame();   // create_room's own request to enter the level room
        auto* player = gm::first_of<obj_player>(obj_index::obj_player);
        ASSERT_NE(player, nullptr) << seed;
        gm::feed_key_down('D');
        gm::real last = player->x;
        int moving_steps = 0;
        bool stopped = false;
        const int id = player->id;
        for (int frame = 0; frame < 400 && !stopped; ++frame) {
            gm::step_frame();
            player = gm::find<obj_player>(id);
            ASSERT_NE(player, nullptr) << seed << ": the floor stays";
            const gm::real moved = player->x - last;
            last = player->x;
            if (moved == 3) {
                ++moving_steps;
                continue;
            }
            // The last step may be shorter: the player creeps up flush to the wall.
            EXPECT_LT(moved, 3) << seed;
            gm::step_frame();
            EXPECT_EQ(player->x, last) << seed << ": it stays at the wall";
            stopped = true;
        }
        gm::feed_key_up('D');
        gm::step_frame();
        EXPECT_TRUE(stopped) << seed;
        EXPECT_GT(moving_steps, 0) << seed;
        EXPECT_EQ(grid_place_meeting(*player, player->x + 1, player->y, -5), 1) << seed;
        EXPECT_EQ(grid_place_meeting(*player, player->x, player->y, -5), 0) << seed;
    }
}

}  // namespace
