// vertiloom-headless as a user runs it: what it refuses, and the exit status it ends with.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "runtime/temp_folders.h"
#include "tools/program_run.h"

namespace {

// The dummy drivers let the tool run without a display or a sound device. A run that outlasts
// run_program's default 60 seconds is killed and gives status -1, which matches no expected
// status.
ProgramResult headless(const std::vector<std::string>& args) {
    return run_program(VERTILOOM_HEADLESS_PROGRAM, args, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
}

TEST(HeadlessTool, RefusalsAndFailuresEndWithTheirStatus) {
    TempFolders folders;
    // An empty name gives the folder itself, a path that exists but cannot be read as a file.
    const std::string folder = folders.outside("");
    const std::string malformed = folders.outside("malformed.json");
    // This text breaks off inside its layers, so it is not JSON; the next one is well formed and
    // only lacks the key. The two must be refused with different messages.
    TempFolders::put(malformed, R"({"tilewidth":32,"tileheight":32,"width":4,"height":4,"layers":[)");
    const std::string no_layers = folders.outside("no_layers.json");
    TempFolders::put(no_layers, R"({"tilewidth":32,"tileheight":32,"width":4,"height":4})");
    struct Case {
        std::vector<std::string> args;
        int status;
        // Only a part of the output is compared. An empty part is found in any output, so the last
        // case checks the status alone.
        std::string output_part;
    };
    // Status 2 means the command line was refused, 1 that a file could not be read or written, and
    // 0 a good run. The numbers tried lie just outside their ranges, such as 0 and 21 for the
    // stages 1-20.
    const Case cases[] = {
        {{"--stage", "0"}, 2, "--stage wants 1-20, not \"0\""},
        {{"--stage", "21"}, 2, "usage: vertiloom-headless"},
        {{"--level", "0"}, 2, "--level wants 1-10"},
        {{"--level", "11"}, 2, "usage: vertiloom-headless"},
        {{"--frames", "-1"}, 2, "--frames wants N"},
        {{"--frames"}, 2, "--frames wants a value"},
        {{"--window-size", "wide"}, 2, "--window-size wants WxH"},
        {{"--room", "no_such_room"}, 2, "usage: vertiloom-headless"},
        {{"--no-such-option"}, 2, "unknown option \"--no-such-option\""},
        {{"--import-tiled", ""}, 2, "--import-tiled wants FILE.json"},
        {{"--input", "/no/such/folder/input.txt"}, 1, "could not be opened"},
        {{"--input", folder}, 1, "is a folder, not a file"},
        {{"--import-tiled", "/no/such/folder/map.json"}, 1, "there is no such file; nothing imported"},
        {{"--import-tiled", folder}, 1, "it is a folder, not a map file; nothing imported"},
        {{"--import-tiled", malformed}, 1, "\"" + malformed + "\": it is not JSON; nothing imported"},
        {{"--import-tiled", no_layers}, 1, "the map has no \"layers\"; nothing imported"},
        {{"--frames", "1", "--export-tiled", "/no/such/folder/map.json"}, 1, "the map could not be written"},
        {{"--frames", "1", "--screenshot", "/no/such/folder/shot.png"}, 1, "could not be saved"},
        {{"--frames", "1", "--dump-floor", "/no/such/folder/floor.json"}, 1, "floor.json"},
        {{"--frames", "1"}, 0, ""},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        // Names the failing case by its arguments, since all cases share the same two checks.
        SCOPED_TRACE(line);
        ProgramResult result = headless(c.args);
        EXPECT_EQ(result.status, c.status) << result.output;
        EXPECT_NE(result.output.find(c.output_part), std::string::npos) << result.output;
    }
}

TEST(HeadlessTool, HelpPrintsTheUsageAndWhatEachOptionDoes) {
    for (const char* ask : {"--help", "-h"}) {
        SCOPED_TRACE(ask);
        const ProgramResult result = headless({ask});
        EXPECT_EQ(result.status, 0);
        // The two leading spaces match an option's own line in the list, not its bracketed mention
        // in the usage line.
        for (const char* part : {"usage: vertiloom-headless", "[--import-tiled FILE.json]", "tiled_import",
                                 "  --seed S", "  --import-tiled FILE.json", "a Tiled map", "Status: 0"})
            EXPECT_NE(result.output.find(part), std::string::npos) << part << "\n" << result.output;
        // The colon and space after the name mark a fault message; the usage line has the name
        // without them, so it does not match here.
        EXPECT_EQ(result.output.find("vertiloom-headless: "), std::string::npos) << "no fault named";
    }
}

// A map drawn in Tiled, read from where it lies in the sources, outside the program's folder.
TEST(HeadlessTool, ImportsAMapFromAnAbsolutePathOutsideTheProgramsFolder) {
    TempFolders folders;
    // The path is built from the source folder given by the build, so it does not depend on where
    // the test is started.
    const std::string map = std::string(VERTILOOM_SOURCE_DIR) + "/tests/devtools/maps/office_sample.json";
    const std::string dump = folders.outside("dump.json");
    const ProgramResult result = headless({"--import-tiled", map, "--frames", "2", "--dump-floor", dump});
    EXPECT_EQ(result.status, 0) << result.output;
    const nlohmann::json floor = nlohmann::json::parse(TempFolders::get(dump));
    std::vector<std::string> objects;
    for (const auto& inst : floor["instances"]) objects.push_back(inst["object"]);
    // Comparing vectors checks order and number too: the two controllers come first, then the
    // three objects from the map.
    EXPECT_EQ(objects, (std::vector<std::string>{"myglobal", "obj_tiled_import_room", "obj_impassable", "obj_comp_chair",
                                                 "obj_elevator_up"}));
    // The grid is indexed by row first, so this is the cell in column 2 of row 1.
    EXPECT_EQ(floor["path_blocked"][1][2], 1) << "an impassable tile of the map";
}

}  // namespace
