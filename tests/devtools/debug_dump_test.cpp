// The Enter key's debug dump, on the console and in "debugoutput.txt".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools_world.h"
#include "runtime/clock.h"
#include "runtime/console_capture.h"
#include "runtime/ds_grid.h"
#include "runtime/number_text.h"
#include "runtime/temp_folders.h"

namespace {

const std::string start = "************Start Of Debug Message Section************";
const std::string end = "************End Of Debug Message Section************";

class DebugDump : public DevtoolsWorld {
protected:
    // Both resets run for each test here, changed or not, so a fixed date or a temporary folder
    // cannot carry over into the next test. The base class comes last and tears the floor down.
    void TearDown() override {
        gm::clock_set_datetime_source({});
        gm::use_default_folders();
        DevtoolsWorld::TearDown();
    }
    // The console lines of one Enter press.
    static std::vector<std::string> dump() {
        // The capture has to exist before the press, since the dump is printed while the key is
        // handled.
        ConsoleCapture console;
        press(gm::vk_enter);
        std::vector<std::string> lines;
        bool inside = false;
        for (const std::string& line : console.lines()) {
            // The flag turns on at the start line itself and stays on, so both marker lines are
            // part of the result and console output from before the dump is dropped.
            inside = inside || line == start;
            if (inside) lines.push_back(line);
            if (line == end) break;
        }
        return lines;
    }
    // Expected lines are built from the floor's own numbers, because what a block holds depends on
    // the build.
    static std::string block(int column, int row) {
        return gm::string(gm::ds_grid_get(myglobal.screen_block_number, column, row));
    }
    // The dump's seed line, checked against the seed in the step of the press (something in a
    // floor may draw a fresh seed every step).
    static std::vector<std::string> dump_with_seed(std::string& seed) {
        std::vector<std::string> lines = dump();
        // A dump of fewer than two lines gives an empty seed, which fails the check below instead
        // of reading past the end.
        seed = lines.size() > 1 ? lines[1] : "";
        // Searching backwards from position 0 can match at the very beginning alone, so this is a
        // starts-with test.
        EXPECT_EQ(seed.rfind("seed was set at ", 0), 0u) << seed;
        return lines;
    }
    // A left click in the middle of block (column, row).
    static void click_block(int column, int row) {
        // Puts the block's middle at window point (492, 392) whichever block it is. For block (3,
        // 2) the view starts at (852, 568) and the click lands on room point (1344, 960).
        plain_view(column * 384 - 300, row * 384 - 200);
        click_at(gm::mb_left, column * 384 + 192, row * 384 + 192);
    }
};

TEST_F(DebugDump, BeforeAnyClickOnlyThePositionTextsShow) {
    TempFolders folders;
    std::string seed;
    const std::vector<std::string> lines = dump_with_seed(seed);
    EXPECT_EQ(lines, (std::vector<std::string>{start, seed, "x position = not set yet",
                                                "y position = not set yet", "", end}));
    EXPECT_FALSE(TempFolders::exists(folders.program("debugoutput.txt"))) << "the path walker switched the file off";
}

TEST_F(DebugDump, AClickedBlockGivesItsNeighboursAboveAndToTheLeft) {
    click_block(3, 2);
    ASSERT_EQ(myglobal.mousexat.as_real(), 3) << "a number, not a text";
    ASSERT_EQ(myglobal.mouseyat.as_real(), 2);
    std::string seed;
    const std::vector<std::string> lines = dump_with_seed(seed);
    std::vector<std::string> expected = {start, seed, "x position = 3", "y position = 2"};
    const gm::real above = gm::to_real(gm::ds_grid_get(myglobal.screen_block_number, 3, 1));
    const gm::real left = gm::to_real(gm::ds_grid_get(myglobal.screen_block_number, 2, 2));
    // A neighbour's line is expected for a number of 1 or more, so the length of the dump varies
    // with the floor.
    if (above >= 1) expected.push_back(block(3, 1) + " numberabove");
    if (left >= 1) expected.push_back(block(2, 2) + " number to left");
    expected.insert(expected.end(), {"", end});
    EXPECT_EQ(lines, expected);
}

TEST_F(DebugDump, BlockZeroZeroIsOnRowAndColumnZero) {
    click_block(0, 0);
    // On row 0 and column 0 there is no neighbour to name, so the block's own number is printed
    // twice, before the two edge lines.
    const std::string here = block(0, 0);
    std::string seed;
    const std::vector<std::string> lines = dump_with_seed(seed);
    EXPECT_EQ(lines, (std::vector<std::string>{start, seed, "x position = 0", "y position = 0", here + " ypos",
                                                here + " xpos", "On Row 0 numberabove", "On Column 0 number to left",
                                                "", end}));
}

TEST_F(DebugDump, WithBothSwitchesOnEveryDumpReplacesTheFile) {
    TempFolders folders;
    // The whole part counts days and the half is noon, which makes the file's date line
    // predictable.
    gm::clock_set_datetime_source([] { return gm::real(46017.5); });   // 2025-12-26 12:00:00
    myglobal.debug_visuals = 1;
    ASSERT_EQ(myglobal.fileoutput, 1) << "every floor build switches it on";
    // Text is already in the file, so a dump that appended instead of replacing would fail the
    // comparison below.
    TempFolders::put(folders.program("debugoutput.txt"), "an older dump, longer than the new one\n\n\n\n\n\n\n\n\n");
    myglobal.mousexat = 1;
    myglobal.mouseyat = 0;
    std::string seed;
    const std::vector<std::string> console = dump_with_seed(seed);
    const std::string file = TempFolders::get(folders.program("debugoutput.txt"));
    // The file has two lines the console lacks, the date and a row of 54 stars, both between the
    // start line and the seed.
    std::string expected = start + "\n" + gm::date_datetime_string(46017.5) + "\n" + std::string(54, '*') + "\n" +
                           seed + "\n" + "x position = 1\ny position = 0\n";
    for (size_t i = 4; i + 2 < console.size(); ++i) expected += console[i] + "\n";
    expected += end + "\n";
    EXPECT_EQ(gm::date_datetime_string(46017.5), "2025-12-26 12:00:00");
    EXPECT_EQ(file, expected);
    EXPECT_EQ(console[4], block(1, 0) + " ypos");

    myglobal.fileoutput = 0;   // one switch off: the file is left as it is
    dump();
    EXPECT_EQ(TempFolders::get(folders.program("debugoutput.txt")), expected);
}

}  // namespace
