// The game's options of vertiloom-headless, parsed from a command line as the tool passes it.
#include "devtools/headless_options.h"

#include <gtest/gtest.h>

#include "runtime/console_capture.h"
#include "startup/object_indices.h"
#include "startup/random_seed.h"
#include "startup/startup_world.h"

namespace devtools {
namespace {

// Feeds every argument through the parser as the tool's loop does; returns the arguments
// that were not game options.
std::vector<std::string> parse(const std::vector<std::string>& args, HeadlessOptions& options) {
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size();) {
        size_t used = take_headless_option(args, i, options);
        if (used == 0) rest.push_back(args[i++]);
        i += used;
    }
    return rest;
}

TEST(HeadlessOptions, AllFourAreStoredBetweenOtherOptions) {
    ConsoleCapture console;
    HeadlessOptions options;
    auto rest = parse({"--frames", "10", "--skip-title", "--stage", "3", "--level", "7",
                       "--dump-floor", "floor.json", "--seed", "5"},
                      options);
    EXPECT_EQ(rest, (std::vector<std::string>{"--frames", "10", "--seed", "5"}));
    EXPECT_TRUE(options.skip_title);
    EXPECT_EQ(options.stage, 3);
    EXPECT_EQ(options.level, 7);
    EXPECT_EQ(options.dump_floor, "floor.json");
}

TEST(HeadlessOptions, NothingAskedLeavesTheDefaults) {
    HeadlessOptions options;
    EXPECT_TRUE(parse({"--frames", "3"}, options).size() == 2);
    EXPECT_FALSE(options.skip_title);
    EXPECT_FALSE(options.stage.has_value());
    EXPECT_FALSE(options.level.has_value());
    EXPECT_TRUE(options.dump_floor.empty());
}

TEST(HeadlessOptions, BadValuesAreReportedUsedUpAndIgnored) {
    struct Case {
        std::vector<std::string> args;
        const char* message_part;
    };
    const Case cases[] = {
        {{"--stage", "0"}, "--stage wants a whole number from 1, not \"0\""},
        {{"--stage", "two"}, "not \"two\""},
        {{"--level", "-4"}, "--level wants a whole number from 1, not \"-4\""},
        {{"--level", "3x"}, "not \"3x\""},
        {{"--level", ""}, "not \"\""},
        {{"--dump-floor", ""}, "--dump-floor wants a file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        ConsoleCapture console;
        HeadlessOptions options;
        EXPECT_TRUE(parse(c.args, options).empty());
        ASSERT_EQ(console.count(), 1u);
        EXPECT_NE(console.lines()[0].find(c.message_part), std::string::npos) << console.lines()[0];
        EXPECT_FALSE(options.stage.has_value());
        EXPECT_FALSE(options.level.has_value());
        EXPECT_TRUE(options.dump_floor.empty());
    }
}

TEST(HeadlessOptions, ABadValueKeepsAnEarlierGoodOne) {
    ConsoleCapture console;
    HeadlessOptions options;
    parse({"--stage", "4", "--stage", "x", "--dump-floor", "a.json", "--dump-floor", ""}, options);
    EXPECT_EQ(options.stage, 4);
    EXPECT_EQ(options.dump_floor, "a.json");
}

TEST(HeadlessOptions, AMissingValueLeavesTheOptionToTheTool) {
    HeadlessOptions options;
    EXPECT_EQ(take_headless_option({"--frames", "2", "--stage"}, 2, options), 0u);
    EXPECT_EQ(take_headless_option({"--dump-floor"}, 0, options), 0u);
    EXPECT_FALSE(options.stage.has_value());
}

class HeadlessOptionsInTheGame : public StartupWorld {
protected:
    ~HeadlessOptionsInTheGame() override {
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
    apply_headless_options(options);
    gm::game_begin(0);
    gm::step_frame();   // the boot room's code asks for the title room
    gm::step_frame();   // the title room, skipped, asks for the start room
    EXPECT_EQ(gm::room(), room_index::rm_start);
    EXPECT_EQ(myglobal.display_title_screen, 0);
    EXPECT_EQ(myglobal.stage, 3);
    EXPECT_EQ(myglobal.level, 4);
    EXPECT_EQ(gm::random_get_seed(), 42);
}

}  // namespace
}  // namespace devtools
