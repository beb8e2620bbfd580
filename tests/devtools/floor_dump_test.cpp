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

// The floors of a few seeds, as md5 digests of their dumps without the build time and the
// rebuild count (checked on its own), recorded from a known-good build: any change that alters
// what a seed builds (block choice, tiles, cell codes, path cells, instances) shows here. A
// deliberate change to the game's rules records them again (the failure message gives the new
// digest).
TEST_F(FloorTest, SeedsBuildTheirRecordedFloors) {
    struct Case {
        gm::real difficulty;
        int64_t seed;
        int rebuilds;
        const char* digest;
    };
    const Case cases[] = {
        {1, 3189619536, 1, "592efe18641ea648c0bc2dbf3bced8c1"},
        {1, 1, 0, "771d8100ab16ab5d844597fea45376ef"},
        {1, 42, 0, "4598ec23d1212106807408f5e523e7c9"},
        {1, 777, 1, "88f6263b61f86c55b3a4310e1c442941"},
        {2, 5, 1, "e8a2a610753fced68e4413dda31ecd83"},
        {3, 3189619536, 1, "d81187d0ceaf8be5855f8da1036dfab0"},
        {4, 99, 1, "15f4db13bada21c784ff6e372b79c0ed"},
    };
    for (const Case& c : cases) {
        start_run();
        myglobal.gamedifficulty = c.difficulty;
        if (c.difficulty > 1) myglobal.max_restarts = 0.5;   // one attempt, kept even if it fails
        build_first_floor(c.seed);
        auto dump = nlohmann::json::parse(floor_dump_json(c.seed, myglobal.playinglevel_grid));
        EXPECT_EQ(dump["restarts"], c.rebuilds) << "difficulty " << c.difficulty.v << " seed " << c.seed;
        dump.erase("build_ms");
        dump.erase("restarts");
        EXPECT_EQ(gm::md5_string_utf8(dump.dump()), c.digest) << "difficulty " << c.difficulty.v << " seed " << c.seed;
    }
}

// A floor that took a rebuild: its dump counts the rebuild and times both attempts, not only
// the last one.
TEST_F(FloorTest, DumpCountsTheRebuildsAndTimeOfEveryAttempt) {
    build_first_floor(3189619536);
    const auto dump = nlohmann::json::parse(floor_dump_json(3189619536, myglobal.playinglevel_grid));
    EXPECT_EQ(dump["restarts"], 1);
    EXPECT_EQ(myglobal.restarts, 0);   // the game's own count starts again for the next floor
    EXPECT_LT(myglobal.floor_start_time, myglobal.start_time);
    EXPECT_GE(dump["build_ms"].get<double>(), (myglobal.total_time * 1000).v);
    EXPECT_NEAR(dump["build_ms"].get<double>(), ((myglobal.end_time - myglobal.floor_start_time) / 1000).v, 1e-6);
}
