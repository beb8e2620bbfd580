// vertiloom itself where there is nothing to show it on.
#include <SDL.h>
#include <gtest/gtest.h>

#include "runtime/platform/platform.h"
#include "tools/program_run.h"

namespace {

TEST(GameProgram, WithoutADisplayItSaysSoAndExitsWithFailure) {
    ProgramResult result =
        run_program(VERTILOOM_GAME_PROGRAM, {},
                    {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy"}, 20);
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_NE(result.output.find("found no display"), std::string::npos) << result.output;
}

// A driver chosen through SDL's own setting is honoured, even one that draws nowhere.
TEST(GameProgram, AVideoDriverAskedForExplicitlyIsUsed) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_TRUE(gm::platform_init(false));
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "dummy");
    gm::platform_shutdown();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace
