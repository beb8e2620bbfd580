// The debug keys of a floor: camera toggle, rebuild, help text, elevators and blocked cells.
#include <gtest/gtest.h>

#include "devtools/obj_debug_text_keys.h"
#include "devtools_world.h"
#include "runtime/mp_grid.h"

namespace {

constexpr int vk_f2 = 113, vk_f3 = 114, vk_f4 = 115;

class DebugKeys : public DevtoolsWorld {
protected:
    static int camera() { return gm::view_get_camera(0); }
    // The generator's instance id, by which a rebuilt floor can be told from the old one.
    static int generator() { return gm::instance_find(obj_index::obj_generate_level, 0); }
};

TEST_F(DebugKeys, F2GoesFollowWholeFollow) {
    ASSERT_EQ(myglobal.screen_view_small, 0) << "every build ends in the follow view";
    struct expected {
        gm::real flag;
        gm::real width;
        int target;
    };
    // Flag 0 stands for two views: the follow view a build leaves behind and the whole level after
    // the second press. So the first press changes the flag while the camera goes on following the
    // player. The whole level is 3840 wide, ten blocks of 384.
    const expected presses[] = {{1, 512, obj_index::obj_player}, {0, 3840, gm::noone}, {1, 512, obj_index::obj_player}};
    for (const expected& e : presses) {
        press(vk_f2);
        EXPECT_EQ(myglobal.screen_view_small, e.flag);
        EXPECT_EQ(gm::camera_get_view_width(camera()), e.width);
        EXPECT_EQ(gm::camera_get_view_target(camera()), e.target);
    }
}

TEST_F(DebugKeys, F3RebuildsTheFloorAndKeepsTheKeysAndTheirHelpState) {
    const int keys = gm::instance_find(obj_index::obj_debug_text_keys, 0);
    const int old_generator = generator();
    // The help text is switched away from the 1 that the keys' Create sets. If the rebuild made
    // the key instance anew, the value would be back at 1 and the check below would catch it.
    press(vk_f4);
    ASSERT_EQ(myglobal.toggle_main_instructions, 0);
    press(vk_f2);   // leaves the flag at 1: the rebuild passes through the whole-level view
    myglobal.rooms_in_level = 7;
    press(vk_f3);
    EXPECT_NE(generator(), old_generator) << "a new floor";
    EXPECT_EQ(gm::instance_find(obj_index::obj_debug_text_keys, 0), keys) << "the same debug-key instance";
    EXPECT_EQ(count(obj_index::obj_debug_text_keys), 1);
    EXPECT_EQ(myglobal.toggle_main_instructions, 0) << "the help text stays shown";
    EXPECT_EQ(myglobal.screen_view_small, 0);
    EXPECT_EQ(gm::camera_get_view_target(camera()), obj_index::obj_player);
    EXPECT_EQ(count(obj_index::obj_player), 1);
}

TEST_F(DebugKeys, F4TogglesTheHelpTextAndLeavesOtherValues) {
    EXPECT_EQ(myglobal.toggle_main_instructions, 1) << "hidden after the keys' Create";
    press(vk_f4);
    EXPECT_EQ(myglobal.toggle_main_instructions, 0);
    press(vk_f4);
    EXPECT_EQ(myglobal.toggle_main_instructions, 1);
    // The toggle swaps 0 and 1, and a value that is neither must come through a press unchanged.
    myglobal.toggle_main_instructions = 2;
    press(vk_f4);
    EXPECT_EQ(myglobal.toggle_main_instructions, 2);
}

TEST_F(DebugKeys, AltShiftClicksPlaceTheElevatorsAtTheMouse) {
    plain_view(0, 0);
    // The counts from before the clicks also serve as indices: instances are found from 0, so
    // index ups is the first elevator added by this test.
    const int ups = count(obj_index::obj_elevator_up), downs = count(obj_index::obj_elevator_down);
    gm::feed_key_down(gm::vk_alt);
    gm::feed_key_down(gm::vk_shift);
    // With the view at (0, 0) and at its own scale, window and room points are the same. The
    // pointer is placed before the buttons go down, so the step of the press already sees it
    // there.
    pointer_at(200, 150);
    gm::feed_mouse_button(gm::mb_left, true);
    gm::feed_mouse_button(gm::mb_right, true);
    step();
    gm::feed_mouse_button(gm::mb_left, false);
    gm::feed_mouse_button(gm::mb_right, false);
    step(3);   // held buttons place nothing more
    ASSERT_EQ(count(obj_index::obj_elevator_up), ups + 1);
    ASSERT_EQ(count(obj_index::obj_elevator_down), downs + 1);
    const int up = gm::instance_find(obj_index::obj_elevator_up, ups);
    const int down = gm::instance_find(obj_index::obj_elevator_down, downs);
    EXPECT_EQ(gm::world().find(up)->x, 200);
    EXPECT_EQ(gm::world().find(up)->y, 150);
    EXPECT_EQ(gm::world().find(down)->x, 200);
    EXPECT_EQ(gm::world().find(down)->y, 150);

    // Alt is still held from above, so releasing Shift tests the missing half of the combination.
    gm::feed_key_up(gm::vk_shift);   // Alt alone places nothing
    click_at(gm::mb_left, 300, 150);
    EXPECT_EQ(count(obj_index::obj_elevator_up), ups + 1);
}

TEST_F(DebugKeys, TheHeldMiddleButtonBlocksTheCellUnderTheMouse) {
    plain_view(0, 0);
    // The cases sit at cell edges. 31.9 is still in cell 0 while 32 opens cell 1; 1000.7 becomes
    // 1000, and 1000 / 32 = 31.25 gives 31; 575 / 32 = 17.97 gives 17.
    struct cell_case {
        gm::real x, y;
        int h, v;
    };
    // Positions are truncated and divided by 32 toward zero.
    const cell_case cases[] = {{31.9, 0, 0, 0}, {32, 63.5, 1, 1}, {1000.7, 575, 31, 17}};
    for (const cell_case& c : cases) {
        // The floor's build may have blocked this cell already, so it is cleared first. Otherwise
        // the -1 read below, which marks a blocked cell, would prove nothing about the click.
        gm::mp_grid_clear_cell(myglobal.playinglevel_grid, c.h, c.v);
        click_at(gm::mb_middle, c.x, c.y);
        EXPECT_EQ(gm::mp_grid_get_cell(myglobal.playinglevel_grid, c.h, c.v), -1) << c.x.v << "," << c.y.v;
        const auto* keys = gm::first_of<obj_debug_text_keys>(obj_index::obj_debug_text_keys);
        EXPECT_EQ(keys->xlock1, c.h);
        EXPECT_EQ(keys->ylock1, c.v);
    }
    // While held it blocks the cell under the mouse in every step.
    gm::mp_grid_clear_cell(myglobal.playinglevel_grid, 5, 5);
    // The pointer goes from (164, 164) in cell (5, 5) to (196, 164) in cell (6, 5) without the
    // button being released, so a handler that acted on the press alone would leave the second
    // cell clear.
    gm::mp_grid_clear_cell(myglobal.playinglevel_grid, 6, 5);
    pointer_at(5 * 32 + 4, 5 * 32 + 4);
    gm::feed_mouse_button(gm::mb_middle, true);
    step();
    pointer_at(6 * 32 + 4, 5 * 32 + 4);
    step();
    gm::feed_mouse_button(gm::mb_middle, false);
    step();
    EXPECT_EQ(gm::mp_grid_get_cell(myglobal.playinglevel_grid, 5, 5), -1);
    EXPECT_EQ(gm::mp_grid_get_cell(myglobal.playinglevel_grid, 6, 5), -1);
}

TEST_F(DebugKeys, EscapeEndsTheGame) {
    press(gm::vk_escape);
    EXPECT_TRUE(gm::game_has_ended());
}

// The V key reaches the detectors a step after the press.
TEST_F(DebugKeys, VShowsTheDetectorsFromTheNextStep) {
    constexpr int vk_v = 86;
    ASSERT_EQ(myglobal.debugvisual, 0);
    // The key is fed by hand, with a single step between down and up, so the test can look at the
    // moment when the flag is already 1 and the detectors are still hidden.
    gm::feed_key_down(vk_v);
    step();
    EXPECT_EQ(myglobal.debugvisual, 1);
    EXPECT_FALSE(gm::first_of(obj_index::obj_detectEW2)->visible);
    gm::feed_key_up(vk_v);
    step();
    for (int obj : {obj_index::obj_detectNS1, obj_index::obj_detectEW1, obj_index::obj_detectNS2, obj_index::obj_detectEW2})
        EXPECT_TRUE(gm::first_of(obj)->visible) << obj;
    myglobal.debugvisual = 5;   // neither on nor off: nothing changes, V included
    press(vk_v);
    EXPECT_EQ(myglobal.debugvisual, 5);
    EXPECT_TRUE(gm::first_of(obj_index::obj_detectNS1)->visible);
}

}  // namespace
