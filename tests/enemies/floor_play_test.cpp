// Enemies, friendly characters and turrets at work on generated floors: a chase around a
// wall, a wander that keeps to the floor, a turret that sweeps, locks on and fires, a long
// chase that holds its paths and instances flat, and the teardown of everything they leave.
#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "enemies/state_script_index.h"
#include "enemies/turrets.h"
#include "enemies/walkers.h"
#include "level/generator/restart_level.h"
#include "level/population/population_fixture.h"
#include "player/obj_player.h"
#include "runtime/ds.h"
#include "runtime/ds_grid.h"
#include "runtime/maths.h"
#include "runtime/mp_grid.h"
#include "runtime/objects.h"
#include "runtime/path.h"
#include "startup/object_indices.h"

namespace {

namespace si = script_index;

constexpr int64_t seed = 3189619536;


class FloorPlay : public PopulationTest {
protected:
    void SetUp() override {
        PopulationTest::SetUp();
        player = settle_with_only_placed_actors(seed);
        ASSERT_NE(player, nullptr);
    }

    static bool blocked_cell(int column, int row) { return gm::mp_grid_get_cell(myglobal.playinglevel_grid, column, row) == -1; }
    static bool free_point(gm::real x, gm::real y) { return !blocked_cell(gm::floor(x / 32).to_int(), gm::floor(y / 32).to_int()); }

    // Whether the straight line between two points crosses a blocked cell.
    static bool line_blocked(gm::real x1, gm::real y1, gm::real x2, gm::real y2) {
        const int n = static_cast<int>(gm::point_distance(x1, y1, x2, y2).v / 4) + 1;
        for (int i = 0; i <= n; ++i) {
            const double t = static_cast<double>(i) / n;
            if (!free_point(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t)) return true;
        }
        return false;
    }

    // A pair of free cells near the player's start, a short grid route apart, whose straight
    // line meets a wall: the player moves to the first, the enemy stands on the second.
    std::optional<std::pair<gm::real, gm::real>> spot_behind_a_wall() {
        const int path = gm::path_add();
        std::optional<std::pair<gm::real, gm::real>> found;
        const int sc = gm::floor(player->x / 32).to_int(), sr = gm::floor(player->y / 32).to_int();
        for (int pr = sr - 10; pr <= sr + 10 && !found; ++pr)
            for (int pc = sc - 10; pc <= sc + 10 && !found; ++pc) {
                if (blocked_cell(pc, pr)) continue;
                const gm::real px = pc * 32 + 16, py = pr * 32 + 16;
                for (int dr = -4; dr <= 4 && !found; ++dr)
                    for (int dc = -4; dc <= 4 && !found; ++dc) {
                        const gm::real x = (pc + dc) * 32 + 16, y = (pr + dr) * 32 + 16;
                        const gm::real d = gm::point_distance(x, y, px, py);
                        if (d < 60 || d > 130 || blocked_cell(pc + dc, pr + dr)) continue;
                        if (!line_blocked(x, y, px, py)) continue;
                        if (!gm::mp_grid_path(myglobal.playinglevel_grid, path, x, y, px, py, false)) continue;
                        if (gm::path_get_length(path) > 200) continue;
                        player->x = px;
                        player->y = py;
                        found = std::pair{x, y};
                    }
            }
        gm::path_delete(path);
        return found;
    }

    // A free spot toward which the player's cell opens: the centre of the nearest free cell
    // at least min_distance away.
    std::pair<gm::real, gm::real> open_spot(gm::real min_distance) const {
        const int pc = gm::floor(player->x / 32).to_int(), pr = gm::floor(player->y / 32).to_int();
        for (int ring = 1; ring < 12; ++ring)
            for (int dr = -ring; dr <= ring; ++dr)
                for (int dc = -ring; dc <= ring; ++dc) {
                    const gm::real x = (pc + dc) * 32 + 16, y = (pr + dr) * 32 + 16;
                    if (gm::point_distance(x, y, player->x, player->y) < min_distance || blocked_cell(pc + dc, pr + dr)) continue;
                    if (line_blocked(x, y, player->x, player->y)) continue;
                    return {x, y};
                }
        return {player->x, player->y};
    }

    obj_player* player = nullptr;
};

TEST_F(FloorPlay, EnemySeesThePlayerFollowsAPathAroundAWallAndReachesThem) {
    const auto spot = spot_behind_a_wall();
    ASSERT_TRUE(spot) << "no spot behind a wall near the player";
    const int paths = gm::path_count();   // what earlier tests of this process left
    const int id = gm::instance_create_depth(spot->first, spot->second, 0, obj_index::obj_enemy_room1);
    auto& walker = *gm::find<obj_enemy_room1>(id);
    walker.sight_range = 180;
    bool chased = false, followed_path = false;
    int frames = 0;
    for (; frames < 600 && walker.state != si::scr_enemy_attack; ++frames) {
        gm::step_frame();
        chased = chased || walker.state == si::scr_enemy_chase;
        ASSERT_TRUE(free_point(walker.x, walker.y)) << "frame " << frames << " through a wall";
        followed_path = followed_path || (walker.path_index != -1 && gm::path_get_number(walker.path_index) > 2);
    }
    EXPECT_TRUE(chased);
    EXPECT_TRUE(followed_path) << "the route to the player bends";
    EXPECT_EQ(walker.state, si::scr_enemy_attack) << "after " << frames << " frames";
    EXPECT_LE(gm::point_distance(walker.x, walker.y, player->x, player->y), 44);
    EXPECT_EQ(gm::path_count(), paths + 1);
}

TEST_F(FloorPlay, FriendlyCharacterWandersWithoutCrossingWalls) {
    const auto [x, y] = open_spot(64);
    const int id = gm::instance_create_depth(x, y, 0, obj_index::obj_goodguy_room1);
    auto& guy = *gm::find<obj_goodguy_room1>(id);
    gm::real travelled = 0;
    std::set<std::string> labels;
    for (int frame = 0; frame < 1500; ++frame) {
        const gm::real px = guy.x, py = guy.y;
        gm::step_frame();
        travelled += gm::point_distance(px, py, guy.x, guy.y);
        labels.insert(guy.state_text);
        // Its centre stays on floor tiles and moves a walking step at most. (The box turns
        // with the sprite, so a turning walker's corners may brush a wall.)
        ASSERT_EQ(gm::ds_grid_get(myglobal.whole_screen_grid, gm::floor(guy.x / 32).to_int(), gm::floor(guy.y / 32).to_int()),
                  gm::Value(-5))
            << "frame " << frame;
        ASSERT_LE(gm::point_distance(px, py, guy.x, guy.y), 3) << "frame " << frame;
    }
    EXPECT_GT(travelled, 20);
    EXPECT_TRUE(labels.count("thinking"));
    EXPECT_FALSE(labels.count("chase"));
    EXPECT_EQ(player->hp, 10);
}

TEST_F(FloorPlay, TurretSweepsLocksOnAndFiresBulletsAtThePlayer) {
    // A turret three tiles from the player, its arc opening toward them.
    const auto [x, y] = open_spot(96);
    const gm::real toward = gm::point_direction(x, y, player->x, player->y);
    gm::instance_destroy(obj_index::obj_turretData);
    auto& data = *gm::find<obj_turretData>(gm::instance_create_depth(0, 0, 0, obj_index::obj_turretData));
    data.passed_my_position_disp = "Top Left!";
    data.passed_my_angle = toward - 60;
    data.passed_my_min_angle = toward - 80;
    data.passed_my_max_angle = toward + 80;
    data.passed_turn_speed = 1;
    data.passed_sight_range = 300;
    data.passed_attack_range = 150;
    auto& body = *gm::find<obj_turretBase>(gm::instance_create_depth(x, y, 0, obj_index::obj_turretBase));
    auto& gun = *gm::find<obj_turretGun>(body.my_turretGun);
    // Out of sight first: it idles and sweeps.
    const gm::real px = player->x, py = player->y;
    player->x = x + 2000;
    std::set<std::string> seen;
    for (int frame = 0; frame < 400; ++frame) {
        gm::step_frame();
        seen.insert(body.state_text);
    }
    EXPECT_TRUE(seen.count("Scanning"));
    player->x = px;
    player->y = py;
    int bullets = 0, aimed = 0, last = gun.projectile;
    for (int frame = 0; frame < 400; ++frame) {
        gm::step_frame();
        seen.insert(body.state_text);
        if (gun.projectile != last) {
            last = gun.projectile;
            ++bullets;
            if (const gm::Instance* b = gm::find<gm::Instance>(last))
                if (std::abs(gm::angle_difference(b->direction(), gm::point_direction(x, y, player->x, player->y)).v) < 1e-6) ++aimed;
        }
    }
    EXPECT_TRUE(seen.count("locking on") || seen.count("Shooting"));
    EXPECT_TRUE(seen.count("Shooting"));
    EXPECT_GE(bullets, 5);
    EXPECT_EQ(aimed, bullets);
    EXPECT_NEAR(gm::angle_difference(gun.my_angle, toward).v, 0, 1.7);
}

// Twenty enemies chasing for a thousand steps: one path each, no instance or structure more.
TEST_F(FloorPlay, LongChaseOfTwentyEnemiesKeepsPathsInstancesAndStructuresFlat) {
    myglobal.godmode = 1;
    std::vector<int> chasers;
    const int pc = gm::floor(player->x / 32).to_int(), pr = gm::floor(player->y / 32).to_int();
    for (int ring = 2; ring < 8 && chasers.size() < 20; ++ring)
        for (int dc = -ring; dc <= ring && chasers.size() < 20; dc += 2) {
            if (blocked_cell(pc + dc, pr - ring)) continue;
            const int id = gm::instance_create_depth((pc + dc) * 32 + 16, (pr - ring) * 32 + 16, 0, obj_index::obj_enemy_room1);
            gm::find<obj_enemy_room1>(id)->sight_range = 180;
            chasers.push_back(id);
        }
    ASSERT_EQ(chasers.size(), 20u);
    const int paths_before = gm::path_count();   // what earlier tests of this process left
    // Each walker keeps the one path of its first plan, however often it plans again.
    const auto walkers_holding_a_path = [&chasers] {
        int holding = 0;
        for (int id : chasers)
            if (const auto* w = gm::find<obj_enemy_room1>(id); w && gm::path_exists(w->mypath)) ++holding;
        return holding;
    };
    // The player walks to and fro, so the chase goes on.
    auto walk = [this](int frame) { player->x += (frame / 60) % 2 ? 1 : -1; };
    for (int frame = 0; frame < 100; ++frame) {
        walk(frame);
        gm::step_frame();
    }
    const int instances = gm::instance_count(), structures = gm::ds_live_total(), grids = gm::mp_grid_count();
    EXPECT_EQ(gm::path_count(), paths_before + walkers_holding_a_path());
    for (int frame = 100; frame < 1100; ++frame) {
        walk(frame);
        gm::step_frame();
        ASSERT_EQ(gm::path_count(), paths_before + walkers_holding_a_path()) << "frame " << frame;
    }
    // Walkers that first came in sight later planned too; none holds more than one path.
    EXPECT_LE(walkers_holding_a_path(), 20);
    EXPECT_EQ(gm::instance_count(), instances);
    EXPECT_EQ(gm::ds_live_total(), structures);
    EXPECT_EQ(gm::mp_grid_count(), grids);
}

TEST_F(FloorPlay, TeardownRemovesGunsBulletsCarriersAndFriendlyCharacters) {
    const auto [x, y] = open_spot(64);
    gm::instance_create_depth(x, y, 0, obj_index::obj_turretData);
    const int body = gm::instance_create_depth(x, y, 0, obj_index::obj_turretBase);
    const int gun = gm::find<obj_turretBase>(body)->my_turretGun;
    const int bullet = gm::instance_create_depth(x, y, -10, obj_index::obj_projectile);
    const int guy = gm::instance_create_depth(x, y, 0, obj_index::obj_goodguy_room1);
    const int walker = gm::instance_create_depth(x, y, 0, obj_index::obj_enemy_room1);
    const int paths = gm::path_count();
    gm::find<obj_enemy_room1>(walker)->state = si::scr_enemy_chase;
    gm::find<obj_enemy_room1>(walker)->sight_range = 180;
    player->x += 80;
    gm::step_frame();
    restart_level();
    for (int id : {body, gun, bullet, guy, walker}) EXPECT_FALSE(gm::instance_exists(id)) << id;
    EXPECT_EQ(gm::path_count(), paths);
}

}  // namespace
