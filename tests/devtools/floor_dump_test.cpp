#include "devtools/floor_dump.h"

#include <nlohmann/json.hpp>

#include "../level/generator/floor_fixture.h"
#include "runtime/encoding.h"

// The same seed gives the same floor, and the dump describes it with every field.
TEST_F(FloorTest, SameSeedSameFloorDump) {
    build_first_floor(42);
    const auto first = nlohmann::json::parse(floor_dump_json(42));
    start_run();
    build_first_floor(42);
    auto second = nlohmann::json::parse(floor_dump_json(42));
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
        {1, 3189619536, "34419108c9da1a6472a47de054502f9a"},
        {1, 1, "fbd12accb7de82e2b64ce7fbe4a3f2c0"},
        {1, 42, "ce63f964008fc101db2485fad9b2ea8d"},
        {1, 777, "ce4cfa1dae1902feee76f7d25c79e87a"},
        {2, 5, "70ae36afcdbebf131b755cee55e01e5e"},
        {3, 3189619536, "d94431663d395cc270d5c2c0978aaf73"},
        {4, 99, "48ef9df8e81e3961c8ec2b2e298842a1"},
    };
    for (const Case& c : cases) {
        start_run();
        myglobal.gamedifficulty = c.difficulty;
        if (c.difficulty > 1) myglobal.max_restarts = 0.5;   // one attempt, kept even if it fails
        build_first_floor(c.seed);
        auto dump = nlohmann::json::parse(floor_dump_json(c.seed));
        dump.erase("build_ms");
        EXPECT_EQ(gm::md5_string_utf8(dump.dump()), c.digest) << "difficulty " << c.difficulty.v << " seed " << c.seed;
    }
}
