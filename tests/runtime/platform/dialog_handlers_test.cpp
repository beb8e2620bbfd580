// The command lines of the real dialogs, and the program runner they use.
#include "runtime/platform/dialog_handlers.h"

#include <gtest/gtest.h>

#include "runtime/platform/process_run.h"

namespace gm {
namespace {

// Checks the argument lists built for zenity, what running a program hands back, and how paths
// turn into URLs, without opening a dialog. The builders return plain lists of strings that can be
// compared word by word, while the runner is tried on small command-line programs instead.
TEST(DialogCommands, FileDialogArgumentsCarryFiltersAndSaveMode) {
    std::vector<std::string> open = zenity_file_args("Text|*.txt;*.csv|All|*", "save.json", false);
    std::vector<std::string> expected_tail{"--filename=save.json", "--file-filter=Text | *.txt *.csv",
                                           "--file-filter=All | *"};
    // Stops the test when the list is short, because the indexing and end() - 3 below would
    // otherwise read outside it.
    ASSERT_GE(open.size(), 5u);
    EXPECT_EQ(open[0], "zenity");
    EXPECT_EQ(open[1], "--file-selection");
    EXPECT_EQ(std::vector<std::string>(open.end() - 3, open.end()), expected_tail);
    std::vector<std::string> save = zenity_file_args("", "", true);
    EXPECT_NE(std::find(save.begin(), save.end(), "--save"), save.end());
}

TEST(DialogCommands, TextWithShellCharactersStaysOneArgument) {
    std::vector<std::string> args = zenity_entry_args("Name; rm -rf ~", "$(whoami)");
    EXPECT_EQ(args[3], "--text=Name; rm -rf ~");
    EXPECT_EQ(args[4], "--entry-text=$(whoami)");
    // Run through the same path with echo: the text arrives untouched, not interpreted.
    auto out = run_program_output({"echo", "$(whoami); ls"});
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(*out, "$(whoami); ls\n");
}

TEST(DialogCommands, MissingOrFailingProgramsGiveNothing) {
    EXPECT_FALSE(run_program_output({"vertiloom-no-such-program"}).has_value());
    // This program starts but exits with a failure status, which gives no output value, just like
    // a program that cannot be started.
    EXPECT_FALSE(run_program_output({"false"}).has_value());
    EXPECT_FALSE(run_program_output({}).has_value());
}

TEST(DialogCommands, PathsBecomeFileUrls) {
    EXPECT_EQ(url_for("https://example.org/a"), "https://example.org/a");
    EXPECT_EQ(url_for("/tmp/instructions.txt"), "file:///tmp/instructions.txt");
    std::string relative = url_for("instructions.txt");
    // rfind from position 0 is a prefix test; the third slash shows that the relative name was
    // made absolute first.
    EXPECT_EQ(relative.rfind("file:///", 0), 0u);
    EXPECT_NE(relative.find("/instructions.txt"), std::string::npos);
}

}  // namespace
}  // namespace gm
