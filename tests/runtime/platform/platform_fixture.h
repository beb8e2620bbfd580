#pragma once
// A headless platform for the suite and a room of one drawing fixture object per test.

#include <gtest/gtest.h>

#include <functional>

#include "runtime/objects.h"
#include "runtime/platform/blend.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/screen_layout.h"
#include "runtime/platform/texture_store.h"
#include "runtime/renderer.h"
#include "runtime/platform/window.h"
#include "runtime/rooms.h"
#include "runtime/sprites.h"
#include "runtime/world.h"

namespace gm::testing {

inline constexpr int fixture_object = 1;

// Runs whatever the test sets in its Draw, Draw GUI and Step events.
struct FixtureDrawer : Instance {
    static inline std::function<void(Instance&)> on_draw;
    static inline std::function<void(Instance&)> on_draw_gui;
    static inline std::function<void(Instance&)> on_step;
    void draw() override { on_draw ? on_draw(*this) : Instance::draw(); }
    void draw_gui() override { if (on_draw_gui) on_draw_gui(*this); }
    void step() override { if (on_step) on_step(*this); }
};

struct Rgba {
    int r, g, b, a;
};

class PlatformTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(platform_init(true)); }
    static void TearDownTestSuite() { platform_shutdown(); }

    void SetUp() override {
        world().reset();
        set_renderer(&platform_renderer());   // a world reset forgets it
        texture_store_clear();
        draw_state_reset();
        blend_reset();
        screen_layout_reset();
        window_set_size(window_start_width, window_start_height);
        platform_poll_events();
        FixtureDrawer::on_draw = nullptr;
        FixtureDrawer::on_draw_gui = nullptr;
        FixtureDrawer::on_step = nullptr;
        ObjectDef def;
        def.index = fixture_object;
        def.name = "obj_fixture";
        define_object<FixtureDrawer>(def);
        room.name = "room_fixture";
    }

    // Starts the room with a fixture at (x, y) and returns it.
    Instance& start(real x = 0, real y = 0) {
        room.instances.push_back({fixture_object, x, y});
        room_define(0, room);
        game_begin(0);
        Instance* inst = first_of(fixture_object);
        EXPECT_NE(inst, nullptr);
        return *inst;
    }

    // Steps the frames and keeps the window's pixels of the last one.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            platform_poll_events();
            if (i == n - 1) platform_renderer().capture_next_frame();
            step_frame();
        }
        shot = platform_renderer().last_capture();
    }

    Rgba pixel(int x, int y) const {
        uint32_t p = shot.pixels.at(static_cast<size_t>(y) * shot.width + x);
        return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
    }

    void expect_rgb(int x, int y, int r, int g, int b, int tolerance = 0) const {
        Rgba p = pixel(x, y);
        EXPECT_NEAR(p.r, r, tolerance) << "red at " << x << "," << y;
        EXPECT_NEAR(p.g, g, tolerance) << "green at " << x << "," << y;
        EXPECT_NEAR(p.b, b, tolerance) << "blue at " << x << "," << y;
    }

    RoomDef room;
    Capture shot;
};

// A sprite of that size and origin, one frame.
inline SpriteDef sprite_of(int w, int h, real xorigin, real yorigin) {
    SpriteDef def;
    def.name = "spr_fixture";
    def.width = w;
    def.height = h;
    def.xorigin = xorigin;
    def.yorigin = yorigin;
    return def;
}

// A w x h image of one 0xRRGGBBAA colour.
inline std::vector<uint32_t> solid(int w, int h, uint32_t rgba) {
    return std::vector<uint32_t>(static_cast<size_t>(w) * h, rgba);
}

}  // namespace gm::testing
