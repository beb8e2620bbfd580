#pragma once
// A fresh run that has created the level room and built its first floor, for the
// generator's tests.

#include <gtest/gtest.h>

#include <cstdint>

#include "game/floor_objects.h"
#include "level/generator/create_room.h"
#include "startup/myglobal_store.h"
#include "runtime/random.h"
#include "runtime/rooms.h"
#include "runtime/world.h"

class FloorTest : public ::testing::Test {
protected:
    void SetUp() override { start_run(); }
    void TearDown() override { gm::world().reset(); }

    static void start_run() {
        gm::world().reset();
        myglobal = myglobal_store{};
        gm::random_set_deterministic(true);
        define_floor_objects();
    }

    // Creates the level room and enters it: the first floor is built on entry.
    static void build_first_floor(int64_t seed) {
        gm::random_set_seed(seed);
        create_room();
        gm::game_begin(myglobal.level_room);
    }
};
