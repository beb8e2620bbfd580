// Pistol, rocket, flame and frost shots: their flight and every way a flight ends.
#include "runtime/maths.h"
#include "weapons/hit_rule.h"
#include "weapons/impacts.h"
#include "weapons/stream_shots.h"
#include "weapons_world.h"

namespace {

using namespace weapons_fixture;

enum class ending { view_edge, blocked_cell, wall, outside_room, enemy, friendly };
const char* name_of(ending e) {
    const char* names[] = {"view edge", "blocked cell", "wall", "outside room", "enemy", "friendly"};
    return names[static_cast<int>(e)];
}

struct shot_row {
    int row;
    int object;
    gm::real speed;
};
const shot_row shot_rows[] = {{1, obj_index::obj_projectile_pistol, 15},
                              {2, obj_index::obj_projectile_rpg, 5},
                              {3, obj_index::obj_projectile_flamethrower, 7},
                              {4, obj_index::obj_projectile_frostthrower, 7}};

// What is left when the shot's flight is over: an explosion (with its motion and pace), or
// nothing; and the target's health.
struct outcome {
    bool explosion = false;
    gm::real explosion_speed = 0, explosion_pace = 0;
    gm::real target_health = 10;
    bool shot_flies_on = false;
};

struct end_case {
    int row;
    ending end;
    outcome expected;
};

constexpr outcome gone{};
constexpr outcome big_bang{.explosion = true, .explosion_speed = 0, .explosion_pace = 0.5};

const end_case end_cases[] = {
    {1, ending::view_edge, gone},   {1, ending::blocked_cell, gone}, {1, ending::wall, gone},
    {1, ending::outside_room, gone}, {1, ending::enemy, {.target_health = 8}}, {1, ending::friendly, {.target_health = 8}},
    {2, ending::view_edge, gone},   {2, ending::blocked_cell, big_bang}, {2, ending::wall, big_bang},
    {2, ending::outside_room, gone}, {2, ending::enemy, {.explosion = true, .explosion_pace = 0.5, .target_health = 0}},
    // On a friendly character the explosion keeps the rocket's own pace.
    {2, ending::friendly, {.explosion = true, .explosion_pace = 1, .target_health = 0}},
    {3, ending::view_edge, gone},   {3, ending::blocked_cell, gone}, {3, ending::wall, gone},
    {3, ending::outside_room, gone}, {3, ending::enemy, {.target_health = 9.7}},
    {3, ending::friendly, {.target_health = 10, .shot_flies_on = true}},   // flames pass friends by
    {4, ending::view_edge, gone},   {4, ending::blocked_cell, gone}, {4, ending::wall, gone},
    {4, ending::outside_room, gone}, {4, ending::enemy, {.target_health = 9.9}}, {4, ending::friendly, {.target_health = 9.9}},
};

class Shots : public WeaponsWorld {
protected:
    // Fires the selected row's shot from (sx, 240) toward a crosshair 100 pixels to its right.
    int fire(int row, gm::real sx = 320) {
        myglobal.weapon_using = row;
        place(obj_index::obj_player, sx, 240);
        place(obj_index::obj_crosshair, sx + 100, 240);
        return make(myglobal.weaponArray[static_cast<size_t>(row)].col_projectile.to_int(), sx, 240);
    }
};

}  // namespace

TEST_F(Shots, EachRowFliesAtItsSpeedStraightAtTheCrosshair) {
    for (const shot_row& s : shot_rows) {
        SCOPED_TRACE(s.row);
        gm::Instance& shot = *at(fire(s.row));
        EXPECT_EQ(shot.object_index, s.object);
        EXPECT_EQ(shot.speed(), s.speed);
        EXPECT_EQ(shot.direction(), 0);
        EXPECT_EQ(shot.image_angle, 0);
        steps(2);
        EXPECT_EQ(shot.x, 320 + 2 * s.speed);
        EXPECT_EQ(shot.y, 240);
        shot.instance_destroy();
    }
}

TEST_F(Shots, EveryEndOfEveryShot) {
    for (const end_case& c : end_cases) {
        SCOPED_TRACE(std::to_string(c.row) + " at " + name_of(c.end));
        gm::real start = 320;
        gm::real* health = nullptr;
        int target = gm::noone;
        switch (c.end) {
        case ending::view_edge: gm::camera_set_view_pos(camera, -260, -64); break;   // right edge at 468
        case ending::blocked_cell: gm::mp_grid_add_cell(myglobal.playinglevel_grid, 14, 7); break;
        case ending::wall: target = make(obj_index::obj_impassable, 448, 224); break;
        case ending::outside_room: start = 600; break;
        case ending::enemy: health = &enemy_at(448, 224).myhealth; break;
        case ending::friendly: health = &friend_at(448, 224).myhealth; break;
        }
        const int shot = fire(c.row, start);
        const int object = at(shot)->object_index;
        bool exploded = false;
        // A shot that passes the target by is watched until it is past it.
        const gm::real watch_until_x = c.end == ending::friendly ? 490 : 10000;
        for (int step = 0; step < 40 && at(shot) && at(shot)->object_index == object && at(shot)->x < watch_until_x; ++step)
            steps(1);
        if (const gm::Instance* left = at(shot)) {
            exploded = left->object_index == obj_index::obj_big_explosion;
            if (exploded) {
                EXPECT_EQ(left->speed(), c.expected.explosion_speed);
                EXPECT_EQ(left->image_speed, c.expected.explosion_pace);
                EXPECT_LE(left->x, 448 + 5);   // where the rocket met it
            }
        }
        EXPECT_EQ(exploded, c.expected.explosion);
        EXPECT_EQ(at(shot) != nullptr && !exploded, c.expected.shot_flies_on);
        if (health) {
            EXPECT_EQ(*health, c.expected.target_health);
        }

        gm::instance_destroy(obj_index::obj_weapon_flight);
        if (target != gm::noone) gm::instance_destroy(target);
        gm::instance_destroy(obj_index::obj_enemy_parent);
        gm::instance_destroy(obj_index::obj_goodguy_room1);
        gm::mp_grid_clear_all(myglobal.playinglevel_grid);
        gm::camera_set_view_pos(camera, -64, -64);
        steps(1);
    }
}

TEST_F(Shots, APointLeftOfTheGridIsInColumnZeroUntilMinusThirtyTwo) {
    // The cell drops the remainder toward zero; beyond the grid every cell counts as blocked.
    const struct {
        gm::real x;
        int column;
        bool blocked;
    } cases[] = {{-31.9, 0, false}, {-20, 0, false}, {-32, -1, true}, {31.9, 0, false}, {32, 1, false},
                 {grid_cells_across * 32, grid_cells_across, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x.v);
        EXPECT_EQ(level_cell(c.x), c.column);
        EXPECT_EQ(level_cell_blocked(c.x, 240), c.blocked);
    }
}

TEST_F(Shots, TheHitFollowsTheWeaponSelectedWhenItLands) {
    struct switch_case {
        int fired_row, row_at_hit;
        gm::real health_after;
        int left_behind;   // object the shot turned into, or -1 for nothing
        gm::real left_speed;
    };
    const switch_case cases[] = {
        // A pistol shot landing with the RPG selected deals 10 and flies on as an explosion.
        {1, 2, 0, obj_index::obj_big_explosion, 15},
        // A rocket landing with the pistol selected deals 2 and leaves nothing.
        {2, 1, 8, -1, 0},
        // Unarmed: no damage, no explosion.
        {2, 0, 10, -1, 0},
    };
    for (const switch_case& c : cases) {
        SCOPED_TRACE(c.fired_row * 10 + c.row_at_hit);
        test_enemy& enemy = enemy_at(448, 224);
        const int shot = fire(c.fired_row);
        myglobal.weapon_using = c.row_at_hit;
        for (int step = 0; step < 40 && enemy.myhealth == 10 && at(shot) &&
                           at(shot)->object_index == myglobal.weaponArray[static_cast<size_t>(c.fired_row)].col_projectile.to_int();
             ++step)
            steps(1);
        EXPECT_EQ(enemy.myhealth, c.health_after);
        if (c.left_behind < 0) {
            EXPECT_EQ(at(shot), nullptr);
        } else {
            ASSERT_NE(at(shot), nullptr);
            EXPECT_EQ(at(shot)->object_index, c.left_behind);
            EXPECT_EQ(at(shot)->speed(), c.left_speed);
        }
        gm::instance_destroy(obj_index::obj_weapon_flight);
        enemy.instance_destroy();
        steps(1);
    }
}

TEST_F(Shots, FlameAndFrostScatterAlongTheDiagonalThroughTheCrosshair) {
    for (int row : {3, 4}) {
        SCOPED_TRACE(row);
        myglobal.weapon_using = row;
        place(obj_index::obj_player, 320, 240);
        place(obj_index::obj_crosshair, 500, 300);
        script_draws({0.9, 1.0});   // jitter 12, then the sprite's tilt just under +10
        auto& shot = *gm::find<stream_shot>(make(myglobal.weaponArray[static_cast<size_t>(row)].col_projectile.to_int(), 320, 240));
        EXPECT_EQ(shot.jitter, 12);
        EXPECT_EQ(shot.direction(), gm::point_direction(320, 240, 512, 312));
        EXPECT_NEAR(shot.image_angle.value(), shot.direction().v + 10, 1e-4);
        shot.instance_destroy();
    }
}

TEST_F(Shots, FlameAndFrostEndAtTheirReach) {
    // The stream's particles carry 240 pixels at most; so does the shot.
    myglobal.weapon_using = 3;
    gm::camera_set_view_size(camera, 2000, 2000);
    place(obj_index::obj_player, 20, 240);
    place(obj_index::obj_crosshair, 120, 240);
    const int shot = make(obj_index::obj_projectile_flamethrower, 20, 240);
    steps(35);   // 245 pixels flown, measured at the next Begin Step
    ASSERT_NE(at(shot), nullptr);
    steps(1);
    EXPECT_EQ(at(shot), nullptr);
}

TEST_F(Shots, OnlyFlameHitsTheTurretGun) {
    for (int row : {3, 4}) {
        SCOPED_TRACE(row);
        auto& gun = *gm::find<test_gun>(make(obj_index::obj_turretGun, 448, 224));
        gun.myhealth = 10;
        const int shot = fire(row);
        steps(25);
        EXPECT_EQ(gun.myhealth, row == 3 ? 9.7 : 10);
        gm::instance_destroy(obj_index::obj_weapon_flight);
        gun.instance_destroy();
        (void)shot;
        steps(1);
    }
}

TEST_F(Shots, FrostSlowsEnemiesWhileTheFrostthrowerIsSelected) {
    struct slow_case {
        gm::real spd, min_speed;
        int hits;
        gm::real row_at_hit;
        gm::real health_after, spd_after;
    };
    const slow_case cases[] = {
        {3, 0, 1, 4, 9.9, 2.75},
        {3, 0, 12, 4, 8.8, 0},      // twelve hits stop it exactly at its least speed
        {3, 0, 14, 4, 8.6, 0},      // and further hits only take health
        {1.1, 1, 2, 4, 9.8, 0.85},  // the test comes first: it ends below the least speed
        {3, 0, 1, 1, 10, 3},        // another weapon selected: no damage, no slowing
    };
    for (const slow_case& c : cases) {
        SCOPED_TRACE(c.hits);
        test_enemy& enemy = enemy_at(448, 224);
        enemy.spd = c.spd;
        enemy.min_speed = c.min_speed;
        for (int hit = 0; hit < c.hits; ++hit) {
            const int shot = fire(4);
            myglobal.weapon_using = c.row_at_hit;
            for (int step = 0; step < 30 && at(shot); ++step) steps(1);
        }
        EXPECT_NEAR(enemy.myhealth.v, c.health_after.v, 1e-9);
        EXPECT_NEAR(enemy.spd.v, c.spd_after.v, 1e-9);
        enemy.instance_destroy();
        steps(1);
    }
}
