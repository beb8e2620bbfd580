// The options of vertiloom-headless, parsed from a command line as the tool passes it.
#include "devtools/headless_options.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "devtools/test_rooms.h"
#include "startup/object_indices.h"
#include "startup/random_seed.h"
#include "startup/startup_world.h"

namespace devtools {
namespace {

// Stands in for a room's set-up; the unusual result lets a test recognise that this very function
// was found.
int room_seven() { return 7; }

// A test room of this file's own, for as long as the test runs.
struct RoomSeven {
    RoomSeven() { register_test_room("options_test_room", room_seven); }
    // Unregistering in the destructor also covers a test that an ASSERT leaves early, so the name
    // does not linger for later tests.
    ~RoomSeven() { unregister_test_room("options_test_room"); }
};

TEST(HeadlessOptions, EveryOptionIsStored) {
    RoomSeven room;
    HeadlessOptions options;
    // The parser returns the fault, if there is one, so false means that the whole line was
    // accepted. The -5 shows that a value may begin with a dash: the word after --seed is taken as
    // its value, not as another option.
    EXPECT_FALSE(parse_headless_options(
        {"--frames", "10", "--skip-title", "--stage", "20", "--level", "10", "--dump-floor",
         "floor.json", "--seed", "-5", "--input", "in.txt", "--screenshot", "out.png", "--room",
         "options_test_room", "--window-size", "1280x720"},
        options));
    EXPECT_EQ(options.frames, 10);
    EXPECT_TRUE(options.skip_title);
    EXPECT_EQ(options.stage, 20);
    EXPECT_EQ(options.level, 10);
    EXPECT_EQ(options.dump_floor, "floor.json");
    EXPECT_EQ(options.seed, -5);
    EXPECT_EQ(options.input_file, "in.txt");
    EXPECT_EQ(options.screenshot, "out.png");
    EXPECT_EQ(options.room, "options_test_room");
    EXPECT_EQ(options.window_width, 1280);
    EXPECT_EQ(options.window_height, 720);
    // The lookup gives back the registered function, and calling it shows that it is the one from
    // this file.
    EXPECT_EQ(find_test_room(options.room)(), 7);
}

TEST(HeadlessOptions, NothingAskedLeavesTheDefaults) {
    HeadlessOptions options;
    EXPECT_FALSE(parse_headless_options({}, options));
    EXPECT_EQ(options.frames, 1);
    EXPECT_FALSE(options.skip_title);
    // Stage, level and seed are optionals, so "not asked for" stays distinct from any number; the
    // file and room names use an empty string for the same purpose, and the window width uses 0.
    EXPECT_FALSE(options.stage.has_value());
    EXPECT_FALSE(options.level.has_value());
    EXPECT_FALSE(options.seed.has_value());
    EXPECT_TRUE(options.dump_floor.empty());
    EXPECT_TRUE(options.room.empty());
    EXPECT_EQ(options.window_width, 0);
}

TEST(HeadlessOptions, ZeroFramesAndTheEndsOfEachRangeAreTaken) {
    HeadlessOptions options;
    // Zero frames is a valid request and not a missing value. Stage and level are tried at their
    // lowest number here, and at their highest, 20 and 10, in the test above.
    EXPECT_FALSE(parse_headless_options({"--frames", "0", "--stage", "1", "--level", "1",
                                         "--window-size", "1x16384"},
                                        options));
    EXPECT_EQ(options.frames, 0);
    EXPECT_EQ(options.stage, 1);
    EXPECT_EQ(options.level, 1);
    EXPECT_EQ(options.window_height, 16384);
}

TEST(HeadlessOptions, FaultsAreNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* fault;
    };
    // Values fail for being out of range, not a number, empty, followed by other characters, or
    // too large for their type: 99999999999 does not fit 32 bits, and the seed of twenty nines
    // does not fit 64. The last rows cover an option without its value and words that are no
    // option, also when valid options stand before them.
    const Case cases[] = {
        {{"--stage", "0"}, "--stage wants 1-20, not \"0\""},
        {{"--stage", "21"}, "--stage wants 1-20, not \"21\""},
        {{"--stage", "two"}, "not \"two\""},
        {{"--level", "11"}, "--level wants 1-10, not \"11\""},
        {{"--level", "-4"}, "not \"-4\""},
        {{"--level", "3x"}, "not \"3x\""},
        {{"--level", ""}, "not \"\""},
        {{"--frames", "-1"}, "--frames wants N, not \"-1\""},
        {{"--frames", "99999999999"}, "not \"99999999999\""},
        {{"--seed", "99999999999999999999"}, "--seed wants S"},
        {{"--dump-floor", ""}, "--dump-floor wants FILE.json"},
        {{"--window-size", "1280"}, "--window-size wants WxH, not \"1280\""},
        {{"--window-size", "0x720"}, "not \"0x720\""},
        {{"--window-size", "1280x"}, "not \"1280x\""},
        {{"--window-size", "x720"}, "not \"x720\""},
        {{"--room", "no_such_room"}, "--room wants NAME, not \"no_such_room\""},
        {{"--stage"}, "--stage wants a value"},
        {{"--frames", "3", "--dump-floor"}, "--dump-floor wants a value"},
        {{"--fast"}, "unknown option \"--fast\""},
        {{"3"}, "unknown option \"3\""},
        {{"--frames", "3", "extra"}, "unknown option \"extra\""},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        // Adds the command line to a failure's message, since the cases share the same checks.
        SCOPED_TRACE(line);
        HeadlessOptions options;
        std::optional<std::string> fault = parse_headless_options(c.args, options);
        ASSERT_TRUE(fault.has_value());
        // The expected text may be any part of the message, so some rows give just its end.
        EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
    }
}

TEST(HeadlessOptions, TheUsageLineNamesEveryOptionAndTheRooms) {
    // Registered before the usage text is built, because that text lists the rooms known at the
    // time.
    RoomSeven room;
    std::string usage = headless_usage();
    for (const char* part : {"usage: vertiloom-headless", "[--stage 1-20]", "[--level 1-10]",
                             "[--skip-title]", "[--frames N]", "[--window-size WxH]",
                             "[--room NAME]", "options_test_room"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
}

class HeadlessOptionsInTheGame : public StartupWorld {
protected:
    ~HeadlessOptionsInTheGame() override {
        // The seed and the overrides are held outside the test's world, so they are taken back
        // here; otherwise the next game begun in this process would start with them.
        set_boot_seed(std::nullopt);
        myglobal_set_overrides({});
    }
};

TEST_F(HeadlessOptionsInTheGame, ReachTheStoreAfterItsDefaultsAndReplaceTheBootSeed) {
    HeadlessOptions options;
    options.skip_title = true;
    options.stage = 3;
    options.level = 4;
    options.seed = 42;
    // This has to come before the game begins: the options are only left for the start-up to pick
    // up, which applies them to the store once its defaults are set.
    apply_headless_options(options);
    gm::game_begin(0);
    gm::step_frame();   // the boot room's code asks for the title room
    gm::step_frame();   // the title room, skipped, asks for the start room
    EXPECT_EQ(gm::room(), room_index::rm_start);
    EXPECT_EQ(myglobal.display_title_screen, 0);
    EXPECT_EQ(myglobal.stage, 3);
    EXPECT_EQ(myglobal.level, 4);
    // The seed is read after two frames, so this also shows that nothing on the way to the start
    // room has reseeded the generator.
    EXPECT_EQ(gm::random_get_seed(), 42);
}

}  // namespace
}  // namespace devtools

namespace devtools {
namespace {

TEST(HeadlessOptions, TheTiledMapOptionsAndTheImportsRoom) {
    register_all_test_rooms();
    HeadlessOptions options;
    // The import path is made absolute against the current folder, while the export path is kept
    // as typed. No --room is given, so the room checked below comes from --import-tiled itself.
    EXPECT_FALSE(parse_headless_options({"--export-tiled", "out.json", "--import-tiled", "map.json"}, options));
    EXPECT_EQ(options.export_tiled, "out.json");
    EXPECT_EQ(options.import_tiled, (std::filesystem::current_path() / "map.json").string()) << "the shell's folder";
    EXPECT_EQ(options.room, "tiled_import") << "the map goes into the import's test room";
    HeadlessOptions missing;
    // Both a missing value and an empty one are reported as faults.
    EXPECT_TRUE(parse_headless_options({"--import-tiled"}, missing));
    EXPECT_TRUE(parse_headless_options({"--export-tiled", ""}, missing));
    for (const char* ask : {"--help", "-h"}) {
        HeadlessOptions help;
        // Help is accepted after other options and sets a flag; it is not treated as a fault, so
        // the caller has to look at that flag.
        EXPECT_FALSE(parse_headless_options({"--frames", "3", ask}, help)) << ask;
        EXPECT_TRUE(help.help) << ask;
    }
}

}  // namespace
}  // namespace devtools
