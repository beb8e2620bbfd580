#pragma once
// A fresh run with the game's sprites (so props have their masks) and the global store's
// registry, that builds floors and reads what they were stocked with.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "assets/enemy_sprites.h"
#include "assets/player_sprites.h"
#include "assets/weapon_sprites.h"
#include "assets/world_sprites.h"
#include "game/floor_objects.h"
#include "level/generator/create_room.h"
#include "player/obj_player.h"
#include "startup/display_text.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"
#include "runtime/console.h"
#include "runtime/random.h"
#include "runtime/rooms.h"
#include "runtime/world.h"

class PopulationTest : public ::testing::Test {
protected:
    void SetUp() override {
        gm::console_set_capture([](const std::string&) {});
        start_run();
    }
    void TearDown() override {
        gm::world().reset();
        gm::console_set_capture({});
    }

    static void start_run() {
        gm::world().reset();
        myglobal_create(myglobal);
        gm::random_set_deterministic(true);
        assets::register_world_sprites();
        assets::register_weapon_sprites();
        assets::register_enemy_sprites();
        register_player_sprites();
        define_floor_objects();
        define_display_text_object();
    }

    // Creates the level room and enters it: the first floor is built on entry.
    static void build_first_floor(int64_t seed) {
        gm::random_set_seed(seed);
        create_room();
        gm::game_begin(myglobal.level_room);
    }

    // As build_first_floor, then one frame, which carries out the level room's own request to
    // be entered (a fresh floor again), so that later frames step a settled room.
    static void build_and_settle(int64_t seed) {
        build_first_floor(seed);
        gm::step_frame();
        gm::world().free_destroyed();
    }

    // As build_and_settle, in god mode and with the floor's enemies, friendly characters and
    // turrets gone, so that only what a test places acts. Returns the player.
    static obj_player* settle_with_only_placed_actors(int64_t seed) {
        build_and_settle(seed);
        obj_player* player = gm::first_of<obj_player>(obj_index::obj_player);
        myglobal.godmode = 1;
        for (int kind : {obj_index::obj_enemy_room1, obj_index::obj_goodguy_room1, obj_index::obj_turret_parent})
            gm::instance_destroy(kind);
        gm::step_frame();
        return player;
    }

    static std::vector<gm::Instance*> all_of(int obj) {
        std::vector<gm::Instance*> found;
        gm::world().collect(obj, found);
        return found;
    }
};
