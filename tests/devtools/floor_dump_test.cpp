#include "devtools/floor_dump.h"

#include <nlohmann/json.hpp>

#include "../level/generator/floor_fixture.h"
#include "runtime/encoding.h"

// The same seed gives the same floor, and the dump describes it with every field.
TEST_F(FloorTest, SameSeedSameFloorDump) {
    build_first_floor(42);
    const auto first = nlohmann::json::parse(floor_dump_json(42, myglobal.playinglevel_grid));
    start_run();
    build_first_floor(42);
    auto second = nlohmann::json::parse(floor_dump_json(42, myglobal.playinglevel_grid));
    for (const char* field : {"block_number", "room_or_corridor", "useable", "tiles", "cells", "path_blocked"})
        EXPECT_EQ(first[field], second[field]) << field;
    EXPECT_EQ(first["tiles"].size(), 120u);
    EXPECT_EQ(first["path_blocked"].size(), 121u);
    EXPECT_EQ(first["block_number"][0].size(), 10u);
    EXPECT_EQ(first["rooms_across"], 10);
    bool player = false;
    for (const auto& inst : first["instances"]) player = player || inst["object"] == "obj_player";
    EXPECT_TRUE(player);
}

// The floors of a few seeds, as md5 digests of their dumps without the build time, recorded
// from a known-good build: any change that alters what a seed builds (block choice, tiles,
// cell codes, path cells, instances, rebuild count) shows here. A deliberate change to the
// game's rules records them again (the failure message gives the new digest).
TEST_F(FloorTest, SeedsBuildTheirRecordedFloors) {
    struct Case {
        gm::real difficulty;
        int64_t seed;
        const char* digest;
    };
    const Case cases[] = {
        {1, 3189619536, "cd0f34da900c041cf6e34505e7e12892"},
        {1, 1, "cd17af74a05a20d7191374468a82a6d0"},
        {1, 42, "55fc652eec9d60a4cd525c29a2b489d5"},
        {1, 777, "0c514483e74bc4776349a1628cc26838"},
        {2, 5, "5a8f478e143623fdb35dcc98227ee20f"},
        {3, 3189619536, "4e663680ea6813f6cee04ff63704eb3d"},
        {4, 99, "538379ad207b5bd3e66c08522e69bde1"},
    };
    for (const Case& c : cases) {
        start_run();
        myglobal.gamedifficulty = c.difficulty;
        if (c.difficulty > 1) myglobal.max_restarts = 0.5;   // one attempt, kept even if it fails
        build_first_floor(c.seed);
        auto dump = nlohmann::json::parse(floor_dump_json(c.seed, myglobal.playinglevel_grid));
        dump.erase("build_ms");
        EXPECT_EQ(gm::md5_string_utf8(dump.dump()), c.digest) << "difficulty " << c.difficulty.v << " seed " << c.seed;
    }
}
