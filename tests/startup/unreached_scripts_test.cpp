// Scripts and objects of the game that nothing calls or places, run as a caller would.
#include <gtest/gtest.h>

#include "frontend/title_companions.h"
#include "level/generator/block_stamping.h"
#include "level/generator/obj_generate_level.h"
#include "level/population/door_counts.h"
#include "level/population/population.h"
#include "runtime/input.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/window.h"
#include "runtime/world.h"
#include "startup/debug_drawing.h"
#include "startup/object_indices.h"
#include "startup/random_seed.h"
#include "startup/startup_objects.h"
#include "startup/startup_world.h"

namespace {

using UnreachedScripts = StartupWorld;

TEST_F(UnreachedScripts, ModelMacrosAndEmptyPlacersDoNothing) {
    EXPECT_TRUE(load_model().is_undefined());
    EXPECT_EQ(macros(), 0);
    // The count is taken before both placers run, so an instance added by either would show.
    const int before = gm::instance_count();
    add_lighting_instances();
    add_controller_instances();
    EXPECT_EQ(gm::instance_count(), before);
}

TEST_F(UnreachedScripts, AddValueIfTrueAddsSixHundredPerPendingDoor) {
    obj_generate_level generator;
    generator.tile_to_plot = 7;
    // With no door pending, the call must leave both fields as they are.
    generator.add_two_doors = 0;
    add_value_if_true_del_me(generator);
    EXPECT_EQ(generator.tile_to_plot, 7);
    EXPECT_EQ(generator.add_two_doors, 0);
    // One call handles one door, however many are pending: 7 + 600 is 607, and the count falls
    // from 2 to 1.
    generator.add_two_doors = 2;
    add_value_if_true_del_me(generator);
    EXPECT_EQ(generator.tile_to_plot, 607);
    EXPECT_EQ(generator.add_two_doors, 1);
}

TEST_F(UnreachedScripts, ColourReversedSwapsRedAndBlue) {
    // The lowest and third bytes trade places and the middle one stays, so 255 (0x0000FF) becomes
    // 16711680 (0xFF0000). A negative colour counts by its size, -255 giving the same as 255, and
    // bits above the third byte are dropped: 0x12345678 loses its 0x12.
    const std::pair<double, int> cases[] = {{255, 16711680}, {16711680, 255}, {65280, 65280},
                                            {-255, 16711680}, {0x12345678, 0x785634}};
    for (auto [colour, reversed] : cases) {
        EXPECT_EQ(colour_reversed(colour), reversed) << colour;
        // The drawing colour is what draw_set_colour_reverse leaves, whatever was set before.
        gm::draw_set_colour(0x123456);
        draw_set_colour_reverse(colour);
        EXPECT_EQ(gm::draw_get_colour(), reversed) << colour;
    }
    // The loop has changed the drawing colour, so the drawing state is put back before another
    // test runs.
    gm::draw_state_reset();
}

TEST_F(UnreachedScripts, ResetKeyCountZeroesItsEightCountersOnly) {
    // The list holds pointers so that the loop writes the store's own fields; starting from 3
    // makes a later zero prove the reset.
    for (gm::real* count : {&myglobal.level0keysYellowEW, &myglobal.level0keysGreenwEW, &myglobal.level0keysRedEW,
                            &myglobal.level0keysBlueEW, &myglobal.level0keysYellowSW, &myglobal.level0keysGreenSW,
                            &myglobal.level0keysRedSW, &myglobal.level0keysBlueSW})
        *count = 3;
    // This counter shares the others' name prefix but is not one of the eight, so it must keep its
    // 1.
    myglobal.level0keysYellow = 1;
    EXPECT_EQ(reset_key_count(), 0);
    for (gm::real count : {myglobal.level0keysYellowEW, myglobal.level0keysGreenwEW, myglobal.level0keysRedEW,
                           myglobal.level0keysBlueEW, myglobal.level0keysYellowSW, myglobal.level0keysGreenSW,
                           myglobal.level0keysRedSW, myglobal.level0keysBlueSW})
        EXPECT_EQ(count, 0);
    EXPECT_EQ(myglobal.level0keysYellow, 1);
}

TEST_F(UnreachedScripts, FullScreenCheckAndSettingsApplierDoNothingOnTheirOwn) {
    const int check = gm::instance_create_depth(0, 0, 0, obj_index::fullscreenCheck);
    const int apply = gm::instance_create_depth(0, 0, 0, obj_index::obj_apply_settings);
    auto* applier = gm::find<obj_apply_settings>(apply);
    // The checks below read through this pointer, so the test stops here if the instance was not
    // found.
    ASSERT_NE(applier, nullptr);
    EXPECT_EQ(applier->step_number, 0);
    // The key is held through one step and released before the next, so the objects meet both the
    // press and the release.
    gm::feed_key_down(122);
    gm::step_frame();
    gm::feed_key_up(122);
    gm::step_frame();
    EXPECT_TRUE(gm::instance_exists(check));
    EXPECT_EQ(applier->step_number, 0);
    EXPECT_FALSE(gm::window_get_fullscreen());
}

}  // namespace
