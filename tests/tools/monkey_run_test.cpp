// The whole game under random input, as tools/monkey_run.sh runs it at length: every run must
// end on its own, with status 0 and without a sanitizer report or a leak.
#include <gtest/gtest.h>

#include "devtools/monkey_input.h"
#include "runtime/platform/scripted_input.h"
#include "tools/program_run.h"

#include <sstream>

namespace {

struct MonkeyRun {
    int seed;
    bool from_title;
};

class MonkeyRunTest : public testing::TestWithParam<MonkeyRun> {};

TEST_P(MonkeyRunTest, EndsCleanly) {
    const MonkeyRun run = GetParam();
    std::vector<std::string> args = {"--monkey", std::to_string(run.seed), "--seed",
                                     std::to_string(run.seed), "--frames", "300"};
    if (!run.from_title) args.push_back("--skip-title");
    ProgramResult result = run_program(VERTILOOM_HEADLESS_PROGRAM, args,
                                       {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, 120);
    EXPECT_EQ(result.status, 0) << result.output;
    for (const char* report : {"runtime error", "AddressSanitizer", "LeakSanitizer", "not a scripted input"})
        EXPECT_EQ(result.output.find(report), std::string::npos) << result.output;
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyRunTest,
                         testing::Values(MonkeyRun{1, false}, MonkeyRun{2, false}, MonkeyRun{3, true}));

// The script itself: repeatable from its seed, every line one the reader takes, and every
// kind of input in it, F10 to F12 and pausing among them.
TEST(MonkeyScript, RepeatsFromItsSeedAndHoldsEveryKindOfInput) {
    const std::string text = devtools::monkey_script(7, 3000);
    EXPECT_EQ(text, devtools::monkey_script(7, 3000));
    EXPECT_NE(text, devtools::monkey_script(8, 3000));
    std::istringstream in(text);
    gm::InputScript script;
    testing::internal::CaptureStdout();
    script.load(in, "monkey");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    for (const char* part : {" key_down 121\n", " key_down 123\n", " key_down 80\n", " mouse ",
                             " button_down ", " wheel -", " wheel ", " focus 0\n", " focus 1\n",
                             " pad_connect ", " pad_axis "})
        EXPECT_NE(text.find(part), std::string::npos) << part;
}

}  // namespace
