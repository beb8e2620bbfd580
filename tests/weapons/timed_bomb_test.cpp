// The timed bomb's fuse, its ten fragments, and its other two ends.
#include "assets/sprite_index.h"
#include "weapons/timed_bomb.h"
#include "weapons_world.h"

namespace {

using namespace weapons_fixture;

// Drops bombs and lone fragments into the small weapons room, runs whole frames and then checks
// what became of each one. The class puts weapon row 5 in use, and tests that need another row set
// it before making the shot. Instances are followed by id, because a bomb or fragment can vanish
// or turn into an explosion while keeping its id. Random draws give 0.5 unless a test scripts its
// own, so burst speeds and directions can be worked out exactly.
class TimedBomb : public WeaponsWorld {
protected:
    TimedBomb() { myglobal.weapon_using = 5; }
    obj_projectile_timedbomb& drop(gm::real x = 320, gm::real y = 240) {
        return *gm::find<obj_projectile_timedbomb>(make(obj_index::obj_projectile_timedbomb, x, y));
    }
    static std::vector<gm::Instance*> pieces() {
        std::vector<gm::Instance*> out;
        gm::world().collect(obj_index::obj_projectile_shrapnal_timedbomb, out);
        return out;
    }
};

}  // namespace

TEST_F(TimedBomb, StepsThroughItsCountdownEveryHalfSecondThenBurstsIntoTen) {
    obj_projectile_timedbomb& bomb = drop();
    const int frames = static_cast<int>(gm::sprite_get_number(spr::spr_timedbomb_countdown).v);
    EXPECT_EQ(bomb.my_sub_images, frames);
    EXPECT_EQ(bomb.speed(), 0);
    EXPECT_EQ(bomb.image_speed, 0);
    const int id = bomb.id;
    // Each pass covers 30 steps: the picture must match at the start, the bomb must still live
    // after 29, and the 30th moves it on. On the last pass that 30th step is the burst.
    for (int frame = 0; frame < frames; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(at(id)->image_index, frame);
        steps(29);
        ASSERT_NE(at(id), nullptr);
        steps(1);
    }
    EXPECT_EQ(at(id), nullptr);   // the fuse lasts one half second per frame
    const auto burst = pieces();
    ASSERT_EQ(burst.size(), 10u);
    // With each draw at 0.5, speed is 5 + 0.5 * 5 = 7.5 and direction is 0.5 * 359 = 179.5.
    for (const gm::Instance* piece : burst) {
        EXPECT_EQ(piece->speed(), 7.5);       // the middle of 5 to 10
        EXPECT_EQ(piece->direction(), 179.5);   // the middle of 0 to 359
    }
}

TEST_F(TimedBomb, FragmentDrawsRunFromFiveToTenAndFromZeroTo359) {
    std::vector<double> units;
    // The units go in pairs, speed first and then direction. Fragment 3 gets 0.3 and 0.999999, so
    // speed 5 + 0.3 * 5 = 6.5 and direction just under 359.
    for (int i = 0; i < 10; ++i) {
        units.push_back(i / 10.0);
        units.push_back(0.999999);
    }
    drop();
    // Units are handed out in order from here on, so a draw made during the fuse would shift every
    // pair.
    script_draws(units);
    steps(30 * static_cast<int>(gm::sprite_get_number(spr::spr_timedbomb_countdown).v));
    const auto burst = pieces();
    ASSERT_EQ(burst.size(), 10u);
    for (size_t i = 0; i < burst.size(); ++i) {
        EXPECT_NEAR(burst[i]->speed().v, 5 + 0.5 * static_cast<double>(i), 0.2);   // moved one step already
        EXPECT_LT(burst[i]->direction(), 359);
        EXPECT_GT(burst[i]->direction(), 358.99);
    }
}

TEST_F(TimedBomb, EnemiesWallsAndBlockedCellsEndItWithoutShrapnel) {
    struct end_case {
        const char* name;
        int row_at_touch;
        // Compared with the object now living under the bomb's own id.
        int left_behind;   // -1: nothing
        // Enemies start at 10. The value is not checked in the wall and blocked cell cases, which
        // have no enemy.
        gm::real enemy_health;
    };
    const end_case cases[] = {
        {"enemy", 5, obj_index::obj_big_explosion, 0},
        {"enemy, unarmed", 0, -1, 10},
        {"enemy, chucker", 6, obj_index::obj_big_explosion, 8},
        {"wall", 5, obj_index::obj_big_explosion, 10},
        {"blocked cell", 5, -1, 10},
    };
    for (const end_case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        // The 32-pixel block at 310, 230 covers the bomb's spot at 320, 240.
        test_enemy* enemy = name.starts_with("enemy") ? &enemy_at(310, 230) : nullptr;
        if (name == "wall") make(obj_index::obj_impassable, 310, 230);
        // The bomb's cell: 320 / 32 = 10 and 240 / 32 = 7, rounded down.
        if (name == "blocked cell") gm::mp_grid_add_cell(myglobal.playinglevel_grid, 10, 7);
        myglobal.weapon_using = c.row_at_touch;
        const int id = drop().id;
        steps(1);
        EXPECT_EQ(object_of(id), c.left_behind);
        if (enemy) {
            EXPECT_EQ(enemy->myhealth, c.enemy_health);
        }
        EXPECT_EQ(pieces().size(), 0u);
        // The cases share one world, so leftovers must go or the next bomb would meet them.
        gm::instance_destroy(obj_index::obj_weapon_flight);
        gm::instance_destroy(obj_index::obj_enemy_parent);
        gm::instance_destroy(obj_index::obj_impassable);
        gm::mp_grid_clear_all(myglobal.playinglevel_grid);
        steps(1);
    }
}

TEST_F(TimedBomb, FragmentsHurtTheFirstTheyTouchAndEndAtTheViewAndBlockedCells) {
    struct fragment_case {
        const char* name;
        int row_at_hit;
        gm::real health_after;
        int left_behind;
    };
    const fragment_case cases[] = {
        {"enemy", 5, 0, obj_index::obj_big_explosion},
        {"friendly", 5, 0, obj_index::obj_big_explosion},
        {"enemy, unarmed", 0, 10, -1},
        {"friendly, unarmed", 0, 10, -1},
        {"view edge", 5, 10, -1},
        {"blocked cell", 5, 10, -1},
        {"wall", 5, 10, -1},   // walls do not stop it: it flies on to the blocked cell behind
    };
    for (const fragment_case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        gm::real* health = nullptr;
        // A pointer to the health lets enemies and friendly characters share one check below.
        if (name.starts_with("enemy")) health = &enemy_at(400, 224).myhealth;
        if (name.starts_with("friendly")) health = &friend_at(400, 224).myhealth;
        if (name == "view edge") gm::camera_set_view_pos(camera, -328, -64);   // right edge at 440
        if (name == "blocked cell" || name == "wall") gm::mp_grid_add_cell(myglobal.playinglevel_grid, 13, 7);
        if (name == "wall") make(obj_index::obj_impassable, 380, 224);
        myglobal.weapon_using = c.row_at_hit;
        gm::Instance& piece = *at(make(obj_index::obj_projectile_shrapnal_timedbomb, 320, 240));
        // The fragment flies right along y 240 from 320 to 480, well inside the usual view edge at
        // 704, so only what the case sets up can end it.
        piece.set_speed(10);
        const int id = piece.id;
        steps(16);   // 160 pixels: past the targets, the blocked cell and the view's edge
        EXPECT_EQ(object_of(id), c.left_behind);
        if (health) {
            EXPECT_EQ(*health, c.health_after);
        }
        gm::instance_destroy(obj_index::obj_weapon_flight);
        gm::instance_destroy(obj_index::obj_enemy_parent);
        gm::instance_destroy(obj_index::obj_goodguy_room1);
        gm::instance_destroy(obj_index::obj_impassable);
        gm::mp_grid_clear_all(myglobal.playinglevel_grid);
        // Puts the right edge back from 440 to 704 for the cases that follow.
        gm::camera_set_view_pos(camera, -64, -64);
        steps(1);
    }
}

TEST_F(TimedBomb, ABurstOutsideTheViewLeavesNothing) {
    // The view now starts at x 400, 80 pixels right of the bomb, and the middle draw sends the
    // fragments left, away from it.
    gm::camera_set_view_pos(camera, 400, 0);
    drop();
    steps(30 * static_cast<int>(gm::sprite_get_number(spr::spr_timedbomb_countdown).v) + 1);
    EXPECT_EQ(pieces().size(), 0u);
    EXPECT_EQ(count(obj_index::obj_projectile_timedbomb), 0);
}
