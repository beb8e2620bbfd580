// Scripted input takes only what a real device could send; anything else is named by its line.
#include "runtime/platform/scripted_input.h"

#include <gtest/gtest.h>

#include <sstream>

#include "runtime/console_capture.h"
#include "runtime/input.h"
#include "runtime/world.h"

namespace gm {
namespace {

TEST(ScriptedInput, ValuesNoDeviceSendsAreRejectedNamingTheLine) {
    // Each entry has a single fault: a number out of range, such as key 256 or pad 4, a fraction
    // where a whole number is needed, such as wheel 0.5, or a leading number too big for 32 bits.
    const char* const rejected[] = {
        "0 mouse 1e18 5",
        "0 mouse 5 -1e18",
        "0 wheel 1e18",
        "0 wheel 0.5",
        "0 key_down 256",
        "0 key_down -1",
        "0 key_up 65.5",
        "0 button_down 9",
        "0 pad_connect 4",
        "0 pad_button_down 0 5",
        "0 pad_axis 0 32785 2",
        "0 pad_axis 0 1 0.5",
        "0 focus 7",
        "99999999999 key_down 65",
    };
    for (const char* line : rejected) {
        SCOPED_TRACE(line);
        ConsoleCapture console;
        std::istringstream in(std::string("# one bad line\n") + line + "\n");
        InputScript script;
        script.load(in, "script.txt");
        EXPECT_TRUE(script.events().empty());
        // Fatal on a mismatch, because the next check indexes the first message.
        ASSERT_EQ(console.count(), 1u);
        EXPECT_NE(console.lines()[0].find("script.txt line 2"), std::string::npos) << console.lines()[0];
    }
}

TEST(ScriptedInput, TheEdgesOfEachRangeAreTaken) {
    ConsoleCapture console;
    // Several values sit one step inside a rejected one: key 255 against 256, pad 3 against 4.
    std::istringstream in("0 mouse -1000000 1000000\n0 wheel -3\n0 key_down 255\n0 button_up 3\n"
                          "0 pad_axis 3 32788 -1\n0 pad_button_up 0 32784\n0 focus 0\n");
    InputScript script;
    script.load(in, "script.txt");
    EXPECT_EQ(script.events().size(), 7u);
    EXPECT_EQ(console.count(), 0u);
}

// Real wheels can send any number of notches between two steps; the sum stays defined.
TEST(ScriptedInput, AWheelTotalPastTheIntegerRangeStaysUp) {
    world().reset();
    // The notches add up to 3,000,000,000 before the single step. A 32-bit signed sum tops out at
    // 2,147,483,647, and wrapping would give -1,294,967,296, which would read as down.
    for (int i = 0; i < 3000; ++i) feed_mouse_wheel(1000000);
    step_frame();
    EXPECT_TRUE(mouse_wheel_up());
    world().reset();
}

}  // namespace
}  // namespace gm
