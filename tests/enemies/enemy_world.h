/*
 * Builds a fresh game state before each test and takes it apart afterwards, so that tests in one
 * process do not lean on each other. Setup runs from stores and random seed through sprites and
 * object definitions to the started room, and only then lays the two grids whose handles sit in
 * myglobal. The helpers create instances through the runtime by object index and hand back typed
 * references or ids. A test then drives them either by whole frames or by running one state script
 * directly.
 */
#pragma once
// A small walled room for the enemies' tests: the game's objects and sprites, a 20 by 15 tile
// floor (the level grid and the motion-planning grid agree on its walls), the registry of the
// global store, and helpers to place the player, walkers and turrets and to script the draws.

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "assets/enemy_sprites.h"
#include "assets/player_sprites.h"
#include "assets/score_sprites.h"
#include "assets/weapon_sprites.h"
#include "assets/world_sprites.h"
#include "enemies/turrets.h"
#include "enemies/walkers.h"
#include "game/floor_objects.h"
#include "player/obj_player.h"
#include "runtime/console.h"
#include "runtime/ds_grid.h"
#include "runtime/input.h"
#include "runtime/mp_grid.h"
#include "runtime/objects.h"
#include "runtime/path.h"
#include "runtime/random.h"
#include "runtime/rooms.h"
#include "runtime/scripts.h"
#include "runtime/world.h"
#include "score/score_objects.h"
#include "startup/display_text.h"
#include "startup/global_store.h"
#include "startup/instance_registry.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"
#include "startup/rooms_table.h"

namespace enemy_fixture {

inline constexpr int tiles_across = 20, tiles_down = 15;
inline constexpr gm::real floor_code = -5, wall_code = -6;


class EnemyWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // The callback holds this fixture's pointer, so TearDown has to replace it before the
        // fixture is destroyed. Being set first, it also collects lines printed during the rest of
        // the setup.
        gm::console_set_capture([this](const std::string& line) { console.push_back(line); });
        gm::world().reset();
        myglobal_create(myglobal);
        global = global_store{};
        gm::random_set_deterministic(true);
        // A fixed seed makes unscripted draws repeat from run to run.
        gm::random_set_seed(7);
        assets::register_world_sprites();
        assets::register_weapon_sprites();
        assets::register_enemy_sprites();
        assets::register_score_sprites();
        register_player_sprites();
        define_floor_objects();
        define_display_text_object();
        define_score_objects();
        gm::RoomDef room;
        room.name = level_room_name;
        // At 32 pixels a tile the room measures 640 by 480.
        room.width = tiles_across * 32;
        room.height = tiles_down * 32;
        gm::room_define(0, room);
        gm::game_begin(0);
        // About 16667 microseconds, one frame at 60 frames a second.
        gm::feed_delta_time(1000000.0 / 60);

        myglobal.whole_screen_grid = gm::ds_grid_create(tiles_across, tiles_down);
        // The order matters: the whole grid becomes wall, then columns 1 to 18 and rows 1 to 13
        // are overwritten with floor, leaving a ring one tile thick. Swapped, the second fill
        // would bury the floor.
        gm::ds_grid_set_region(myglobal.whole_screen_grid, 0, 0, tiles_across - 1, tiles_down - 1, wall_code);
        gm::ds_grid_set_region(myglobal.whole_screen_grid, 1, 1, tiles_across - 2, tiles_down - 2, floor_code);
        myglobal.playinglevel_grid = gm::mp_grid_create(0, 0, tiles_across, tiles_down, 32, 32);
        // The planning grid starts clear, so just the same outer ring is blocked here, 66 cells in
        // all.
        for (int c = 0; c < tiles_across; ++c)
            for (int r = 0; r < tiles_down; ++r)
                if (c == 0 || r == 0 || c == tiles_across - 1 || r == tiles_down - 1) gm::mp_grid_add_cell(myglobal.playinglevel_grid, c, r);
    }
    void TearDown() override {
        gm::random_set_scripted({});
        gm::ds_grid_destroy(myglobal.whole_screen_grid);
        gm::mp_grid_destroy(myglobal.playinglevel_grid);
        gm::input_reset();
        gm::world().reset();
        // Released last, so output from the world reset above still reaches the console list.
        gm::console_set_capture({});
    }

    // A wall tile in both grids.
    void wall_at(int column, int row) {
        // Takes tiles, not pixels: column 3, row 2 covers x 96 to 127 and y 64 to 95. Changing one
        // grid alone would make them disagree about the wall.
        gm::ds_grid_set(myglobal.whole_screen_grid, column, row, wall_code);
        gm::mp_grid_add_cell(myglobal.playinglevel_grid, column, row);
    }

    template <class T>
    T& make(int obj, gm::real x, gm::real y) {
        // T must be the type behind obj, and the instance must outlive its own creation, because
        // the lookup is dereferenced unchecked.
        return *gm::find<T>(gm::instance_create_depth(x, y, 0, obj));
    }
    obj_player& place_player(gm::real x, gm::real y) { return make<obj_player>(obj_index::obj_player, x, y); }
    obj_enemy_room1& enemy(gm::real x, gm::real y) { return make<obj_enemy_room1>(obj_index::obj_enemy_room1, x, y); }
    obj_goodguy_room1& friendly(gm::real x, gm::real y) { return make<obj_goodguy_room1>(obj_index::obj_goodguy_room1, x, y); }

    // A turret as a placer makes it: a filled carrier, then the body (which makes the gun).
    // The body's id (the body may have removed itself).
    int turret_id(gm::real x, gm::real y, gm::real angle, gm::real arc_min, gm::real arc_max, gm::real sight) {
        // Clears carriers left by earlier calls, so the one filled below is the only one when the
        // body is created.
        gm::instance_destroy(obj_index::obj_turretData);
        auto& data = make<obj_turretData>(obj_index::obj_turretData, 0, 0);
        data.passed_my_position_disp = "Top Left!";
        data.passed_my_angle = angle;
        data.passed_my_min_angle = arc_min;
        data.passed_my_max_angle = arc_max;
        data.passed_turn_speed = 1;
        data.passed_sight_range = sight;
        data.passed_attack_range = sight / 2;
        return gm::instance_create_depth(x, y, 0, obj_index::obj_turretBase);
    }
    obj_turretBase& turret(gm::real x, gm::real y, gm::real angle, gm::real arc_min, gm::real arc_max, gm::real sight) {
        // For bodies expected to survive creation; a test where the body may remove itself needs
        // turret_id.
        return *gm::find<obj_turretBase>(turret_id(x, y, angle, arc_min, arc_max, sight));
    }
    static obj_turretGun& gun_of(const obj_turretBase& body) { return *gm::find<obj_turretGun>(body.my_turretGun); }

    // Every following draw takes its unit fraction from units in turn, then from fallback.
    void script_draws(std::vector<double> units, double fallback = 0) {
        // The queue is shared because the callback outlives this call and may be copied; all
        // copies then consume the same sequence. Units 0.25 and 0.5 with fallback 0 give 0.25,
        // 0.5, 0, 0 and so on, until another script replaces it or TearDown clears it.
        auto queue = std::make_shared<std::deque<double>>(units.begin(), units.end());
        gm::random_set_scripted([queue, fallback] {
            if (queue->empty()) return fallback;
            const double u = queue->front();
            queue->pop_front();
            return u;
        });
    }

    // Runs the script on this instance without stepping a frame, and does not itself store the
    // state in the instance.
    static void run_state(gm::Instance& self, int state) { gm::script_execute(state, self); }
    static void steps(int n) {
        for (int i = 0; i < n; ++i) gm::step_frame();
    }
    static int count(int obj) { return gm::instance_number(obj); }
    static gm::Value registry_flag(const std::string& key) {
        return am_I_used(get_my_position(key));
    }

    std::vector<std::string> console;
};

}  // namespace enemy_fixture
