/*
 * Checks how fed keyboard, mouse and gamepad input reaches queries and instance events. The feed
 * calls play the part of the platform; a following step_frame() turns their state into held,
 * pressed and released. Pressed lasts for one step, while held continues until the release.
 */
#include "runtime/world/world_fixture.h"

#include "runtime/camera.h"

using namespace fixture;

TEST_F(WorldTest, KeyHeldForTenFramesIsTenHeldStepsAndOnePress) {
    gm::instance_create_depth(0, 0, 0, obj_logger);
    gm::feed_key_down(gm::vk_space);
    int held = 0, pressed = 0, released = 0;
    for (int i = 0; i < 12; ++i) {
        // The release arrives before the eleventh step, so steps 0 to 9 count as held and the
        // eleventh reports just the release.
        if (i == 10) gm::feed_key_up(gm::vk_space);
        log().clear();
        gm::step_frame();
        for (const auto& line : log()) {
            held += line == "logger:key_held32";
            pressed += line == "logger:key_pressed32";
            released += line == "logger:key_released32";
        }
    }
    EXPECT_EQ(held, 10);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(released, 1);
}

// A simulated press disappears after its step without a release event, so code that waits for
// keyboard_check_released() will not see one.
TEST_F(WorldTest, SimulatedPressIsSeenNextStepOnly) {
    gm::keyboard_key_press('R');
    gm::step_frame();
    EXPECT_TRUE(gm::keyboard_check_pressed('R'));
    EXPECT_TRUE(gm::keyboard_check(gm::vk_anykey));
    gm::step_frame();
    EXPECT_FALSE(gm::keyboard_check('R'));
    EXPECT_FALSE(gm::keyboard_check_released('R'));
}

TEST_F(WorldTest, GamepadButtonsAndDeadZone) {
    gm::feed_pad_connect(0, true);
    gm::feed_pad_button(0, gm::gp_face1, true);
    gm::feed_pad_axis(0, gm::gp_axislh, 0.3);
    gm::step_frame();
    EXPECT_TRUE(gm::gamepad_is_connected(0));
    EXPECT_FALSE(gm::gamepad_is_connected(1));
    EXPECT_TRUE(gm::gamepad_button_check_pressed(0, gm::gp_face1));
    EXPECT_EQ(gm::gamepad_axis_value(0, gm::gp_axislh), 0.3);
    // The new dead zone applies to the axis value already fed, with no step in between: 0.3 lies
    // below 0.35 and reads as 0.
    gm::gamepad_set_axis_deadzone(0, 0.35);
    EXPECT_EQ(gm::gamepad_axis_value(0, gm::gp_axislh), 0);
    gm::step_frame();
    EXPECT_TRUE(gm::gamepad_button_check(0, gm::gp_face1));
    EXPECT_FALSE(gm::gamepad_button_check_pressed(0, gm::gp_face1));
}

TEST_F(WorldTest, MouseMapsThroughViewZeroUnderAMovedCamera) {
    int cam = gm::camera_create_view(0, 0, 512, 288);
    gm::RoomDef def{.name = "room_view", .width = 4000, .height = 4000, .views_enabled = true};
    // The view shows 512 x 288 of the room in a 1024 x 576 port, so a surface pixel is half a room
    // unit. The pointer at (512, 288) maps to (300 + 256, 200 + 144), while the window position
    // stays unscaled.
    def.views[0] = {true, 0, 0, 1024, 576, cam};
    gm::room_define(0, def);
    gm::game_begin();
    gm::camera_set_view_pos(cam, 300, 200);
    gm::feed_mouse_move(512, 288);   // middle of the surface
    gm::step_frame();
    EXPECT_EQ(gm::mouse_x(), 300 + 256);
    EXPECT_EQ(gm::mouse_y(), 200 + 144);
    EXPECT_EQ(gm::window_mouse_get_x(), 512);
}

TEST_F(WorldTest, InstanceMouseEventsReachOnlyInstancesUnderThePointer) {
    struct Clickable : Block {
        int presses = 0;
        void mouse_event(const gm::MouseEvent& e) override {
            // Global events are passed over because they do not depend on where the pointer is;
            // counting them could credit the instance that lies away from it.
            if (!e.global && e.kind == gm::MouseEventKind::pressed && e.button == gm::mb_left) ++presses;
        }
    };
    gm::define_object<Clickable>({.index = 33, .name = "obj_clickable", .sprite = spr_box});
    auto* under = gm::find<Clickable>(gm::instance_create_depth(0, 0, 0, 33));
    auto* away = gm::find<Clickable>(gm::instance_create_depth(100, 0, 0, 33));
    gm::feed_mouse_move(10, 10);
    gm::feed_mouse_button(gm::mb_left, true);
    gm::step_frame();
    // The button is still down in this second step, which must not count as another press.
    gm::step_frame();
    EXPECT_EQ(under->presses, 1);
    EXPECT_EQ(away->presses, 0);
}
