#include "devtools/floor_dump.h"

#include <nlohmann/json.hpp>

#include "../level/generator/floor_fixture.h"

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
