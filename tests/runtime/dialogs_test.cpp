/*
 * Checks what the dialog functions do with and without installed handlers, and how a file filter
 * text is split. Without a handler a dialog writes a console line and returns a default, which the
 * fixture's capture lets the tests count and search. With a handler the call goes there instead
 * and its return value becomes the answer. The filter test needs neither handlers nor console, so
 * it stands outside the fixture.
 */
#include <gtest/gtest.h>

#include "runtime/console_capture.h"
#include "runtime/dialogs.h"

namespace {

class Dialogs : public testing::Test {
protected:
    ConsoleCapture console;
    // The handlers below hold references to a local list of their test, so they are dropped before
    // another test can call them.
    void TearDown() override { gm::dialogs_set_handlers({}); }
};

}  // namespace

TEST_F(Dialogs, WithoutHandlersEachDialogIsAConsoleLineAndTheDefaultAnswer) {
    gm::show_message("No Path!!");
    EXPECT_EQ(gm::get_string("Name your unique item", "unique sword"), "unique sword");
    EXPECT_EQ(gm::get_open_filename("inventory files|*", ""), "");
    EXPECT_EQ(gm::get_save_filename("inventory files|*", ""), "");
    EXPECT_FALSE(gm::url_open("/opt/game/instructions.txt"));
    // Five calls, one line each. It is an ASSERT, so a wrong count ends the test before the texts
    // are searched.
    ASSERT_EQ(console.count(), 5u);
    EXPECT_TRUE(console.saw("No Path!!"));
    EXPECT_TRUE(console.saw("Name your unique item"));
    EXPECT_TRUE(console.saw("instructions.txt"));
}

TEST_F(Dialogs, InstalledHandlersGetTheArgumentsAndGiveTheAnswers) {
    std::vector<std::string> calls;
    gm::dialogs_set_handlers({
        .show_message = [&](const std::string& text) { calls.push_back("message " + text); },
        .get_string = [&](const std::string& prompt, const std::string& fallback) {
            calls.push_back("prompt " + prompt + "/" + fallback);
            return std::string("typed");
        },
        .get_open_filename = [&](const std::string& filter, const std::string& fname) {
            calls.push_back("open " + filter + "/" + fname);
            return std::string("/home/p/bag.inv");
        },
        .get_save_filename = {},   // left out: the console default stays
        .url_open = [&](const std::string& url) {
            calls.push_back("url " + url);
            return true;
        },
    });
    gm::show_message("hi");
    EXPECT_EQ(gm::get_string("Name", "dflt"), "typed");
    EXPECT_EQ(gm::get_open_filename("inventory files|*", "bag"), "/home/p/bag.inv");
    EXPECT_EQ(gm::get_save_filename("inventory files|*", "bag"), "");
    EXPECT_TRUE(gm::url_open("file.txt"));
    // The save dialog has no handler and so leaves no entry here; its line shows up in the console
    // count instead.
    EXPECT_EQ(calls, (std::vector<std::string>{"message hi", "prompt Name/dflt", "open inventory files|*/bag",
                                               "url file.txt"}));
    EXPECT_EQ(console.count(), 1u) << "only the save dialog fell back to the console";

    // An empty set takes out the handlers installed above, and messages go to the console again.
    gm::dialogs_set_handlers({});
    gm::show_message("back to the console");
    EXPECT_TRUE(console.saw("back to the console"));
}

TEST(FileFilter, SplitsDescriptionsAndPatterns) {
    struct Case {
        const char* filter;
        std::vector<gm::FileFilter> parsed;
    };
    // Descriptions and patterns alternate between bars, and semicolons part the patterns of one
    // description. A missing or empty pattern becomes "*", and an empty text gives no filters.
    const Case cases[] = {
        {"inventory files|*", {{"inventory files", {"*"}}}},
        {"Text|*.txt;*.csv|All|*", {{"Text", {"*.txt", "*.csv"}}, {"All", {"*"}}}},
        {"Maps", {{"Maps", {"*"}}}},
        {"Maps|", {{"Maps", {"*"}}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        const std::vector<gm::FileFilter> parsed = gm::parse_file_filter(c.filter);
        // Stops on a size mismatch, since the loop below indexes both lists by the parsed size.
        ASSERT_EQ(parsed.size(), c.parsed.size());
        for (size_t i = 0; i < parsed.size(); ++i) {
            EXPECT_EQ(parsed[i].description, c.parsed[i].description);
            EXPECT_EQ(parsed[i].patterns, c.parsed[i].patterns);
        }
    }
}
