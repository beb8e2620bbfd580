// The player on a generated floor: walking with D until a wall stops it.
#include <gtest/gtest.h>

#include "../level/generator/floor_fixture.h"
#include "assets/assets.h"
#include "inventory/obj_inventory.h"
#include "player/obj_player.h"
#include "runtime/platform/font.h"
#include "runtime/input.h"
#include "startup/level_grid_queries.h"
#include "startup/object_indices.h"

namespace {

// Sprites give the player and the props their masks, so they meet.
class PlayerOnFloor : public FloorTest {
protected:
    void start_run() {
        FloorTest::start_run();
        assets_register();
    }
    void TearDown() override {
        FloorTest::TearDown();
        gm::font_store_clear();   // the faces the assets opened
    }
};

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

namespace {

struct key_kind {
    int object;
    int item;
};

// The first key lying on the floor, or nullptr.
gm::Instance* first_key(key_kind& kind) {
    for (key_kind k : {key_kind{obj_index::obj_red_key, 101}, {obj_index::obj_blue_key, 102},
                       {obj_index::obj_green_key, 103}, {obj_index::obj_yellow_key, 104}}) {
        if (gm::Instance* key = gm::first_of(k.object)) {
            kind = k;
            return key;
        }
    }
    return nullptr;
}

TEST_F(PlayerOnFloor, AKeyWalkedOverShowsInCellOneOfTheStripAfterI) {
    for (int64_t seed : {4, 11, 23, 42}) {
        start_run();
        build_first_floor(seed);
        gm::step_frame();   // create_room's own request to enter the level room
        key_kind kind{};
        gm::Instance* key = first_key(kind);
        if (!key) continue;   // a floor may have no key
        auto* player = gm::first_of<obj_player>(obj_index::obj_player);
        ASSERT_NE(player, nullptr) << seed;
        const int key_id = key->id;
        player->x = key->x;
        player->y = key->y;
        gm::step_frame();
        EXPECT_FALSE(gm::instance_exists(key_id)) << seed;
        gm::feed_key_down('I');
        gm::step_frame();
        gm::feed_key_up('I');
        gm::step_frame();
        auto* inventory = gm::first_of<obj_inventory>(obj_index::obj_inventory);
        ASSERT_NE(inventory, nullptr) << seed;
        EXPECT_EQ(myglobal.show_inventory, 1) << seed;
        EXPECT_EQ(inventory->cell(1), kind.item) << seed;
        return;
    }
    FAIL() << "no floor of these seeds has a key";
}

}  // namespace
