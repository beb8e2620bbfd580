#pragma once
// A run that skips the title and plays its first floor with the game's assets, drawn by the
// headless renderer (the pause screen's snapshot needs real surfaces).

#include <gtest/gtest.h>

#include "devtools/headless_options.h"
#include "runtime/input.h"
#include "runtime/platform/font.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/screen_layout.h"
#include "runtime/platform/window.h"
#include "runtime/renderer.h"
#include "runtime/rooms.h"
#include "runtime/world.h"
#include "startup/fresh_game.h"
#include "startup/global_store.h"
#include "startup/myglobal_store.h"
#include "startup/random_seed.h"

class PlayWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(gm::platform_init(true)); }
    static void TearDownTestSuite() { gm::platform_shutdown(); }

    void SetUp() override {
        gm::world().reset();
        gm::window_state_reset();
        gm::screen_layout_reset();   // the GUI size of an earlier pause
        register_game_on_fresh_stores();
        devtools::HeadlessOptions options;
        options.skip_title = true;
        options.seed = 4;
        devtools::apply_headless_options(options);
        gm::set_renderer(&gm::platform_renderer());
        gm::game_begin(0);
        step(4);   // through the boot and start rooms onto the first floor
        ASSERT_GT(myglobal.levelsizewidth, 0);
    }
    void TearDown() override {
        set_boot_seed(std::nullopt);
        myglobal_set_overrides({});
        gm::world().reset();
        gm::window_state_reset();
        gm::font_store_clear();
    }

    static void step(int frames = 1) {
        for (int i = 0; i < frames && !gm::game_has_ended(); ++i) gm::step_frame();
    }
    // A press in one frame, the release in the next.
    static void press(int vk) {
        gm::feed_key_down(vk);
        step();
        gm::feed_key_up(vk);
        step();
    }
};
