// The lighting experiment: the pulser's cycle, the test players, and the light controllers
// drawn for real in their test room (the pixels in and out of the light).
#include <gtest/gtest.h>

#include <cmath>

#include "assets/assets.h"
#include "devtools/lighting/light_controllers.h"
#include "devtools/lighting/lighting_test_objects.h"
#include "devtools/lighting/lighting_test_room.h"
#include "runtime/camera.h"
#include "runtime/console_capture.h"
#include "runtime/input.h"
#include "runtime/platform/input_events.h"
#include "runtime/objects.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/surface.h"
#include "runtime/renderer.h"
#include "runtime/rooms.h"
#include "runtime/test_pictures.h"
#include "runtime/world.h"
#include "game/game_setup.h"
#include "startup/global_store.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace {

using gm::real;

class LightingWorld : public ::testing::Test {
protected:
    LightingWorld() {
        gm::world().reset();
        myglobal = myglobal_store{};
        global = global_store{};
    }
    ~LightingWorld() override { gm::world().reset(); }

    static void press(int vk) {
        gm::feed_key_down(vk);
        gm::step_frame();
        gm::feed_key_up(vk);
    }
};

TEST_F(LightingWorld, ThePulserRunsItsSixteenStepCycleAndStopsWhereItStands) {
    define_lighting_test_objects();
    gm::instance_create_depth(0, 0, 0, obj_index::delme_obj_lighting_pulser);
    ConsoleCapture console;
    press(48);   // on: this step already pulses
    for (int i = 0; i < 31; ++i) gm::step_frame();
    const std::vector<std::string> cycle = {"0.94", "0.79", "0.64", "0.49", "0.34", "0.19", "0.04", "0.04",
                                            "0.19", "0.34", "0.49", "0.64", "0.79", "0.94", "1.09", "1.09"};
    std::vector<std::string> twice = cycle;
    twice.insert(twice.end(), cycle.begin(), cycle.end());
    EXPECT_EQ(console.lines(), twice);

    press(48);   // off: nothing more is printed and the value stays
    const real held = myglobal.main_level_val_lighting;
    console.clear();
    for (int i = 0; i < 5; ++i) gm::step_frame();
    EXPECT_EQ(console.count(), 0u);
    EXPECT_EQ(myglobal.main_level_val_lighting, held);
}

TEST_F(LightingWorld, ThePulserPassesEachBoundByOneStep) {
    define_lighting_test_objects();
    gm::instance_create_depth(0, 0, 0, obj_index::delme_obj_lighting_pulser);
    myglobal.allow_pulsing = 1;
    struct Case {
        double value, direction, next, next_direction;
    };
    const Case cases[] = {
        {0.05, 0, -0.10, 0},   // exactly on the lower bound: lowered once more
        {0.04, 0, 0.04, 1},    // below it: turns and stands
        {0.95, 1, 1.10, 1},    // exactly on the upper bound: raised once more
        {1.10, 1, 1.10, 0},
        {0.5, 2, 0.5, 2},      // no such direction: nothing changes
    };
    ConsoleCapture console;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        myglobal.main_level_val_lighting = c.value;
        myglobal.main_level_bounce_direction = c.direction;
        gm::step_frame();
        EXPECT_NEAR(myglobal.main_level_val_lighting.value(), c.next, 1e-9);
        EXPECT_EQ(myglobal.main_level_bounce_direction, c.next_direction);
    }
}

TEST_F(LightingWorld, TestPlayersWalkFiveAPixelsAStepAndTheSecondFacesThePointer) {
    define_lighting_test_objects();
    const int walker = gm::instance_create_depth(100, 100, 0, obj_index::delme_obj_player_0);
    const int still = gm::instance_create_depth(100, 100, 0, obj_index::delme_obj_player_4_static);
    gm::feed_key_down(gm::vk_right);
    gm::feed_key_down(gm::vk_down);
    for (int i = 0; i < 10; ++i) gm::step_frame();
    gm::feed_key_up(gm::vk_right);
    gm::feed_key_up(gm::vk_down);
    EXPECT_EQ(gm::world().find(walker)->x, 150);
    EXPECT_EQ(gm::world().find(walker)->y, 150);
    EXPECT_EQ(gm::world().find(still)->x, 100);
    EXPECT_EQ(gm::world().find(walker)->image_speed, 0);

    const int facing = gm::instance_create_depth(200, 200, 0, obj_index::delme_obj_player_2);
    struct Case {
        double mouse_x, mouse_y, angle;
    };
    for (const Case& c : {Case{200, 100, 0}, Case{300, 200, -90}, Case{200, 300, 180}, Case{100, 200, 90}}) {
        gm::input_pointer_at(c.mouse_x, c.mouse_y);
        gm::step_frame();
        EXPECT_NEAR(gm::world().find(facing)->image_angle.value(), c.angle, 1e-4) << c.mouse_x << "," << c.mouse_y;
    }
}

// F8 on a floor (the developer keys' object) goes to the test room, and F8 there starts afresh.
TEST_F(LightingWorld, F8LeadsFromAFloorToTheRoomAndBack) {
    game_register();
    gm::instance_create_depth(0, 0, 0, obj_index::obj_debug_text_keys);
    press(119);
    gm::step_frame();
    EXPECT_EQ(gm::room(), lighting_test_room());
    EXPECT_EQ(gm::room_get_name(gm::room()), lighting_test_room_name);
    press(119);
    EXPECT_NE(gm::room(), lighting_test_room());
}

// The whole test room, drawn by the software renderer.
class LightingRoom : public LightingWorld {
protected:
    LightingRoom() {
        platform_up_ = gm::platform_init(true);
        game_register();
        assets_register();
        gm::set_renderer(&gm::platform_renderer());
        gm::game_begin(lighting_test_room());
    }
    ~LightingRoom() override {
        gm::world().reset();
        gm::platform_shutdown();
    }
    const gm::Capture& frame() {
        gm::platform_renderer().capture_next_frame();
        gm::step_frame();
        return gm::platform_renderer().last_capture();
    }
    // A 160 by 90 room with one lit test player, so that many drawn steps stay quick.
    static void go_to_small_room() {
        gm::RoomDef small{.name = "lighting_small", .width = 160, .height = 90, .views_enabled = true};
        small.views[0] = {.visible = true, .wport = 160, .hport = 90, .camera = gm::camera_create_view(0, 0, 160, 90)};
        small.instances = {{obj_index::delme_obj_player_2, 80, 45}};
        const int room = gm::room_add();
        gm::room_define(room, std::move(small));
        gm::room_goto(room);
        gm::step_frame();
    }
    static int red(const gm::Capture& shot, int x, int y) {
        return static_cast<int>(shot.pixels[static_cast<size_t>(y * shot.width + x)] >> 24);
    }
    bool platform_up_ = false;
};

// The red of the room's floor before any darkness: 64-pixel tiles, light and dark in turn.
double floor_red(int x, int y) { return (x / 64 + y / 64) % 2 == 0 ? 0xc8 : 0x86; }

// The darkness of the soft hole at a distance d from the player: 0.85 times 0.99 for every
// circle of radii 200, 198, ..., 0 that holds the point.
double soft_darkness(double d) { return d > 200 ? 0.85 : 0.85 * std::pow(0.99, std::floor((200 - d) / 2) + 1); }

TEST_F(LightingRoom, TheSoftHoleFallsFromAThirdOfTheDarknessToAllOfIt) {
    ASSERT_TRUE(platform_up_);
    gm::step_frame();   // the controller's first frame makes its surface
    const gm::Capture& shot = frame();
    ASSERT_EQ(shot.width, 1024);
    keep_test_picture(shot, "lighting_soft_hole.png");
    // Points on light tiles at distances from the player at (512, 288), and the darkness over
    // them: 0.85 times 0.99 for every circle of radii 200, 198, ... that holds the point.
    const std::pair<int, int> points[] = {{552, 300}, {640, 300}, {512, 200}, {660, 420}, {100, 100}, {900, 40}};
    for (auto [x, y] : points) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        const double d = std::hypot(x - 512, y - 288);
        EXPECT_NEAR(red(shot, x, y), floor_red(x, y) * (1 - soft_darkness(d)), 4);
    }
}

TEST_F(LightingRoom, TheFlashlightConeLightsTowardThePointerOnly) {
    ASSERT_TRUE(platform_up_);
    gm::input_pointer_at(900, 288);   // straight to the right of the player
    press('3');
    gm::step_frame();
    const gm::Capture& shot = frame();
    keep_test_picture(shot, "lighting_flashlight.png");
    const int ahead = red(shot, 680, 300);    // in the cone, 168 pixels out
    const int behind = red(shot, 344, 300);   // as far the other way
    const int aside = red(shot, 552, 420);    // 73 degrees off the cone's axis
    EXPECT_NEAR(behind, floor_red(344, 300) * (1 - 0.94), 4);
    EXPECT_NEAR(aside, floor_red(552, 420) * (1 - 0.94), 4);
    EXPECT_GT(ahead, behind + 40);
    EXPECT_EQ(gm::first_of<delme_obj_crtl_light_2>(obj_index::delme_obj_crtl_light_2)->light_obj, 22);
}

// In a small room of its own, so that a thousand drawn steps stay quick: controllers in turn,
// each replacing the one before with a surface of its own.
TEST_F(LightingRoom, SurfacesStayFlatOverAThousandStepsAndAHundredReplacements) {
    ASSERT_TRUE(platform_up_);
    go_to_small_room();
    myglobal.lights_out = 1;
    // The soft hole and the flashlight (101 and 41 cuts a frame) are drawn by the tests above.
    const int controllers[] = {obj_index::delme_obj_ctrl_light_0, obj_index::delme_obj_crtl_light_3,
                               obj_index::delme_obj_crtl_light_4};
    int controller = gm::instance_create_depth(0, 0, -1000, controllers[0]);
    gm::step_frame();
    const int surfaces = gm::surface_count();
    for (int i = 1; i < 1000; ++i) {
        if (i % 10 == 0) {
            gm::instance_destroy(controller);
            controller = gm::instance_create_depth(0, 0, -1000, controllers[(i / 10) % 3]);
        }
        gm::step_frame();
    }
    EXPECT_EQ(gm::surface_count(), surfaces);
}

// A controller's Create takes myglobal.light over from a controller still in the room: the
// surface it replaces is freed there and then, not left to leak.
TEST_F(LightingRoom, ACreateThatReplacesTheSharedSurfaceFreesTheOneBefore) {
    ASSERT_TRUE(platform_up_);
    go_to_small_room();
    int older = gm::instance_create_depth(0, 0, -1000, obj_index::delme_obj_crtl_light_3);
    gm::step_frame();
    const int surfaces = gm::surface_count();
    for (int i = 0; i < 100; ++i) {
        const int before = myglobal.light.to_int();
        const int newer = gm::instance_create_depth(0, 0, -1000, obj_index::delme_obj_crtl_light_4);
        EXPECT_FALSE(gm::surface_exists(before));
        EXPECT_EQ(gm::surface_count(), surfaces);
        gm::instance_destroy(older);   // the older one's end frees nothing of the newer's
        EXPECT_TRUE(gm::surface_exists(myglobal.light.to_int()));
        older = newer;
    }
    gm::step_frame();
    EXPECT_EQ(gm::surface_count(), surfaces);
}

// Key 6: the point lights over the room, a warm lamp carried by the walking player.
TEST_F(LightingRoom, ThePointLightsBrightenAroundTheirLampsUnderADimNight) {
    ASSERT_TRUE(platform_up_);
    press('6');
    gm::step_frame();
    const gm::Capture& shot = frame();
    keep_test_picture(shot, "lighting_point_lights.png");
    ASSERT_NE(gm::first_of(obj_index::obj_lighting_point_lights), nullptr);
    EXPECT_EQ(gm::first_of(obj_index::delme_obj_crtl_light_1), nullptr);   // the controller before it went
    const int lamp = red(shot, 552, 300);    // 40 pixels from the player's lamp, on a light tile
    const int night = red(shot, 600, 40);    // far from every lamp, a light tile too
    EXPECT_GT(lamp, floor_red(552, 300));    // the lamp doubles past the floor's own colour
    EXPECT_LT(night, floor_red(600, 40) / 2);
}

}  // namespace
