// A stocked floor seen whole through the game's own whole-level camera, drawn by the headless
// renderer: the picture a developer looks at to judge a floor plan (written beside the tests
// as whole_floor.png in the folder VERTILOOM_TEST_PICTURES names).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "devtools/headless_options.h"
#include "level/generator/camera_modes.h"
#include "runtime/platform/headless_runner.h"
#include "runtime/platform/platform.h"
#include "runtime/test_pictures.h"
#include "runtime/random.h"
#include "runtime/renderer.h"
#include "runtime/rooms.h"
#include "runtime/world.h"
#include "startup/fresh_game.h"
#include "startup/global_store.h"
#include "startup/myglobal_store.h"
#include "startup/random_seed.h"

namespace {

TEST(WholeFloorPicture, ShowsWallsFloorAndPropsAcrossTheWholeFloor) {
    ASSERT_TRUE(gm::platform_init(true));
    gm::world().reset();
    register_game_on_fresh_stores();
    devtools::HeadlessOptions options;
    options.skip_title = true;
    options.seed = 11;
    devtools::apply_headless_options(options);
    gm::set_renderer(&gm::platform_renderer());
    gm::game_begin(0);
    for (int frame = 0; frame < 4; ++frame) gm::step_frame();
    ASSERT_GT(myglobal.levelsizewidth, 0);

    whole_level_view();
    gm::platform_renderer().capture_next_frame();
    gm::step_frame();
    const gm::Capture& shot = gm::platform_renderer().last_capture();
    ASSERT_EQ(shot.width, 1024);
    ASSERT_EQ(shot.height, 576);
    EXPECT_TRUE(keep_test_picture(shot, "whole_floor.png"));

    // A floor plan, not a blank or a single colour: many colours across the picture.
    std::set<uint32_t> colours(shot.pixels.begin(), shot.pixels.end());
    EXPECT_GT(colours.size(), 50u);
    // The floor fills the picture, and tiles meet at this fractional scale without a seam of
    // the cleared background between them.
    const uint32_t cleared = 0x000000FF;
    EXPECT_EQ(std::count(shot.pixels.begin(), shot.pixels.end(), cleared), 0);

    set_boot_seed(std::nullopt);
    myglobal_set_overrides({});
    gm::world().reset();
    gm::platform_shutdown();
}

}  // namespace
