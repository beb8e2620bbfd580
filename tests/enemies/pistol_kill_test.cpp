// Scripted play on a generated floor: the player, carrying the pistol, holds the left button
// on a walking enemy until a shot kills it; the score counter rolls up to the 100 paid and
// the dropped coins lie around the spot.
#include <utility>

#include "enemies/state_script_index.h"
#include "enemies/walkers.h"
#include "frontend/play_world.h"
#include "player/obj_player.h"
#include "runtime/camera.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/mp_grid.h"
#include "score/obj_coin_total.h"
#include "startup/object_indices.h"

namespace {

class PistolKill : public PlayWorld {
protected:
    void TearDown() override {
        gm::input_reset();
        PlayWorld::TearDown();
    }
    // Points the pointer at a room position through view 0.
    static void point_at(gm::real x, gm::real y) {
        const int cam = gm::view_get_camera(0);
        const gm::real scale_x = gm::view_get_wport(0) / gm::camera_get_view_width(cam);
        const gm::real scale_y = gm::view_get_hport(0) / gm::camera_get_view_height(cam);
        gm::feed_mouse_move((x - gm::camera_get_view_x(cam)) * scale_x, (y - gm::camera_get_view_y(cam)) * scale_y);
    }
};

TEST_F(PistolKill, PistolShotsKillAnEnemyTheCounterRollsAndCoinsFall) {
    auto* player = gm::first_of<obj_player>(obj_index::obj_player);
    ASSERT_NE(player, nullptr);
    for (int kind : {obj_index::obj_enemy_room1, obj_index::obj_goodguy_room1, obj_index::obj_turret_parent})
        gm::instance_destroy(kind);
    myglobal.godmode = 1;
    myglobal.weapon_collected = 1;
    myglobal.weapon_using = 1;   // the pistol
    myglobal.amountofweaponscarrying = 1;
    // The enemy stands four tiles from the player along a free row or column, out of its
    // sight, so the player's shots come to it (and its coins stay where it fell).
    auto free_at = [](gm::real x, gm::real y) {
        return gm::mp_grid_get_cell(myglobal.playinglevel_grid, gm::floor(x / 32).to_int(), gm::floor(y / 32).to_int()) == 0;
    };
    gm::real ex = player->x, ey = player->y;
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        bool open = true;
        for (int step = 1; step <= 5; ++step) open = open && free_at(player->x + 32 * step * dx, player->y + 32 * step * dy);
        if (!open) continue;
        ex = player->x + 128 * dx;
        ey = player->y + 128 * dy;
        break;
    }
    ASSERT_EQ(gm::point_distance(ex, ey, player->x, player->y), 128) << "no room for the enemy beside the player";
    const int id = gm::instance_create_depth(ex, ey, 0, obj_index::obj_enemy_room1);
    gm::find<obj_enemy_room1>(id)->sight_range = 96;
    gm::step_frame();

    gm::feed_mouse_button(1, true);
    int frames = 0;
    while (frames < 600 && gm::world().find(id) && gm::world().find(id)->object_index == obj_index::obj_enemy_room1) {
        const gm::Instance* enemy = gm::world().find(id);
        point_at(enemy->x, enemy->y);
        gm::step_frame();
        ++frames;
    }
    gm::feed_mouse_button(1, false);
    const gm::Instance* dead = gm::world().find(id);
    ASSERT_TRUE(dead);
    EXPECT_EQ(dead->object_index, obj_index::obj_explosion) << "after " << frames << " frames";
    EXPECT_EQ(myglobal.newplayerscore, 100);
    const int coins = gm::instance_number(obj_index::obj_coin);
    EXPECT_GE(coins, 1);
    EXPECT_LE(coins, 5);
    // Five hits of 2 from its 10: the last of at least five pistol shots, 40 steps apart.
    EXPECT_GE(frames, 4 * 40);

    auto* counter = gm::first_of<obj_coin_total>(obj_index::obj_coin_total);
    ASSERT_NE(counter, nullptr);
    gm::real shown = counter->counter.grand_total;
    bool rose = false;
    for (int i = 0; i < 600 && counter->counter.grand_total != myglobal.newplayerscore; ++i) {
        gm::step_frame();
        rose = rose || counter->counter.grand_total > shown;
        shown = counter->counter.grand_total;
    }
    EXPECT_TRUE(rose);
    EXPECT_EQ(counter->counter.grand_total, myglobal.newplayerscore);
}

}  // namespace
