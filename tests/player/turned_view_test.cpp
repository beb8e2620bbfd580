// After numpad 4 has turned the view, the pointer still means the room point drawn under it:
// the crosshair aims there, the W-key walk heads there and a ground item there takes the click.
#include "player/control_schemes.h"
#include "player/obj_crosshair.h"

#include "player_world.h"
#include "runtime/camera.h"
#include "runtime/maths.h"

namespace {

using namespace player_fixture;

constexpr int vk_numpad4 = 100, vk_w = 87;

class TurnedView : public PlayerWorld {
protected:
    // View 0 shows the room at its own scale, centred on the player, so the player is drawn
    // in the middle of the surface at any angle.
    void view_on(const obj_player& body) {
        camera = gm::camera_create_view(body.x - 512, body.y - 288, 1024, 576);
        gm::view_set_enabled(true);
        gm::view_set_visible(0, true);
        gm::view_set_port(0, 0, 0, 1024, 576);
        gm::view_set_camera(0, camera);
    }
    ~TurnedView() override { gm::camera_destroy(camera); }

    // Numpad 4 held: 2 degrees a step.
    void turn_by(int degrees) {
        hold(vk_numpad4);
        steps(degrees / 2);
        let_go(vk_numpad4);
        gm::step_frame();
    }
    // The pointer 200 surface pixels right of where the player is drawn.
    static void pointer_right_of_player() { gm::feed_mouse_move(512 + 200, 288); }

    int camera = -1;
};

// The room point 200 px from (x, y) that is drawn 200 px right of it under a view turned by
// `angle`: screen-right turned back by the view's angle.
gm::real target_x(gm::real x, int angle) { return x + gm::lengthdir_x(200, angle); }
gm::real target_y(gm::real y, int angle) { return y + gm::lengthdir_y(200, angle); }

class TurnedViewAngles : public TurnedView, public ::testing::WithParamInterface<int> {};

TEST_P(TurnedViewAngles, PointerCrosshairAndWWalkGoWhereThePointerIsDrawn) {
    const int angle = GetParam();
    obj_player& body = place_player(320, 240);
    view_on(body);
    myglobal.weapon_collected = 1;
    myglobal.usingkeyboard = 1;
    myglobal.usingjoystick = 0;
    turn_by(angle);
    ASSERT_NEAR(gm::camera_get_view_angle(camera).value(), angle, 1e-9);
    pointer_right_of_player();
    gm::step_frame();
    EXPECT_NEAR(gm::mouse_x().value(), target_x(320, angle).value(), 1e-6);
    EXPECT_NEAR(gm::mouse_y().value(), target_y(240, angle).value(), 1e-6);

    auto* aim = gm::first_of<obj_crosshair>(obj_index::obj_crosshair);
    ASSERT_NE(aim, nullptr);
    EXPECT_NEAR(aim->x.value(), (320 + (target_x(320, angle) - 320) / 2).value(), 1e-6);
    EXPECT_NEAR(aim->y.value(), (240 + (target_y(240, angle) - 240) / 2).value(), 1e-6);

    myglobal.move_script = control_scheme::input_move_w_key;
    hold(vk_w);
    steps(5);
    let_go(vk_w);
    gm::step_frame();
    EXPECT_NEAR(gm::point_direction(320, 240, body.x, body.y).value(), angle, 1e-6);
    EXPECT_NEAR(gm::point_distance(320, 240, body.x, body.y).value(), 20, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Turns, TurnedViewAngles, ::testing::Values(90, 180));

TEST_F(TurnedView, AGroundItemUnderThePointerTakesTheClick) {
    gm::instance_create_depth(0, 0, 0, obj_index::obj_inventory);
    obj_player& body = place_player(320, 240);
    view_on(body);
    turn_by(180);
    // Turned half round, the spot drawn right of the player is 200 px left of it in the room.
    drop_ground_item(104, target_x(320, 180), target_y(240, 180), 32);
    drop_ground_item(103, 520, 240, 32);   // where the pointer would be without the turn
    pointer_right_of_player();
    gm::feed_mouse_button(gm::mb_left, true);
    gm::step_frame();
    gm::feed_mouse_button(gm::mb_left, false);
    auto* inventory = gm::first_of<test_inventory>(obj_index::obj_inventory);
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->cell(1), 104);
    EXPECT_EQ(gm::instance_number(obj_index::obj_ground_item), 1);
}

}  // namespace
