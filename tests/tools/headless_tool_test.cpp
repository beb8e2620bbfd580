// vertiloom-headless as a user runs it: what it refuses, and the exit status it ends with.
#include <gtest/gtest.h>

#include "tools/program_run.h"

namespace {

TEST(HeadlessTool, RefusalsAndFailuresEndWithTheirStatus) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* output_part;
    };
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
        {{"--input", "/no/such/folder/input.txt"}, 1, "could not be opened"},
        {{"--frames", "1", "--screenshot", "/no/such/folder/shot.png"}, 1, "could not be saved"},
        {{"--frames", "1", "--dump-floor", "/no/such/folder/floor.json"}, 1, "floor.json"},
        {{"--frames", "1"}, 0, ""},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        ProgramResult result = run_program(VERTILOOM_HEADLESS_PROGRAM, c.args,
                                           {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
        EXPECT_EQ(result.status, c.status) << result.output;
        EXPECT_NE(result.output.find(c.output_part), std::string::npos) << result.output;
    }
}

}  // namespace
