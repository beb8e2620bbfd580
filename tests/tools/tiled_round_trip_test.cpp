// A generated floor exported as a Tiled map and imported back by vertiloom-headless, as a map
// designer would: the same objects at the same places, the same blocked path cells, and a run
// that goes on quietly in the import's room.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>

#include "runtime/temp_folders.h"
#include "tools/program_run.h"

namespace {

using nlohmann::json;

// What the floor's room and the game make for themselves, which the import leaves to the
// import room; and that room's own controller.
const std::set<std::string> floor_controllers = {
    "myglobal",         "obj_init_globals",  "obj_generate_level", "obj_debug_screenmover", "obj_path_walker",
    "obj_player_stats", "obj_debug_text_keys", "obj_inventory",    "obj_turretData",        "obj_coin_total"};
const std::set<std::string> import_room_controllers = {"myglobal", "obj_tiled_import_room"};

using placed = std::tuple<std::string, double, double>;

std::multiset<placed> contents(const json& dump, const std::set<std::string>& controllers) {
    std::multiset<placed> out;
    for (const json& inst : dump["instances"])
        if (!controllers.contains(inst["object"].get<std::string>())) out.emplace(inst["object"], inst["x"], inst["y"]);
    return out;
}

ProgramResult headless(const std::vector<std::string>& args) {
    return run_program(VERTILOOM_HEADLESS_PROGRAM, args, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, 300);
}

TEST(TiledRoundTrip, AFloorExportedAndImportedBackIsThatFloorAndItsRunGoesOn) {
    TempFolders folders;
    for (const char* seed : {"3", "7", "11", "20"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        const std::string map = folders.outside(std::string("floor_") + seed + ".json");
        const std::string floor_dump = folders.outside("floor_dump.json"), import_dump = folders.outside("import_dump.json");
        ASSERT_EQ(headless({"--seed", seed, "--skip-title", "--frames", "5", "--export-tiled", map, "--dump-floor", floor_dump}).status, 0);
        const ProgramResult imported = headless({"--import-tiled", map, "--frames", "1", "--dump-floor", import_dump});
        ASSERT_EQ(imported.status, 0) << imported.output;
        EXPECT_EQ(imported.output, "") << "the import room is quiet on a good map";

        const json floor = json::parse(TempFolders::get(floor_dump)), back = json::parse(TempFolders::get(import_dump));
        const std::multiset<placed> floor_contents = contents(floor, floor_controllers);
        EXPECT_GT(floor_contents.size(), 40u);
        EXPECT_EQ(contents(back, import_room_controllers), floor_contents);

        // The floor's grid has one cell more each way than the room has tiles; that edge is open.
        const json& floor_grid = floor["path_blocked"];
        const json& back_grid = back["path_blocked"];
        ASSERT_EQ(back_grid.size(), 120u);
        ASSERT_EQ(floor_grid.size(), 121u);
        int blocked = 0;
        for (size_t v = 0; v < floor_grid.size(); ++v)
            for (size_t h = 0; h < floor_grid[v].size(); ++h) {
                const int want = floor_grid[v][h];
                blocked += want;
                if (v < 120 && h < 120) EXPECT_EQ(back_grid[v][h], want) << h << "," << v;
                else EXPECT_EQ(want, 0) << h << "," << v;
            }
        EXPECT_GT(blocked, 1000);

        const ProgramResult run = headless({"--import-tiled", map, "--frames", "180"});
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("restarts"), std::string::npos) << run.output;
    }
}

}  // namespace
