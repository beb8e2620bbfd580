// The first frame a run shows: with the title switched off it is already the floor; no frame
// of the title room or of the start room comes before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "devtools/headless_options.h"
#include "runtime/platform/platform.h"
#include "runtime/random.h"
#include "runtime/renderer.h"
#include "runtime/rooms.h"
#include "runtime/test_pictures.h"
#include "runtime/world.h"
#include "startup/fresh_game.h"
#include "startup/myglobal_store.h"
#include "startup/random_seed.h"
#include "startup/object_indices.h"

namespace {

class FirstFrame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gm::platform_init(true));
        gm::world().reset();
        register_game_on_fresh_stores();
    }
    void TearDown() override {
        set_boot_seed(std::nullopt);
        myglobal_set_overrides({});
        gm::random_set_deterministic(false);
        gm::world().reset();
        gm::platform_shutdown();
    }

    // Steps until the renderer shows its first frame; gives that frame and the room it is of.
    std::pair<gm::Capture, int> first_shown_frame() {
        gm::set_renderer(&gm::platform_renderer());
        gm::game_begin(0);
        const int shown_before = gm::platform_renderer().frames_shown();
        for (int step = 0; step < 20 && gm::platform_renderer().frames_shown() == shown_before; ++step) {
            gm::platform_renderer().capture_next_frame();
            gm::step_frame();
        }
        return {gm::platform_renderer().last_capture(), gm::room()};
    }
};

TEST_F(FirstFrame, WithoutTheTitleItIsTheFloor) {
    devtools::HeadlessOptions options;
    options.skip_title = true;
    options.seed = 11;
    devtools::apply_headless_options(options);
    const auto [shot, room] = first_shown_frame();
    keep_test_picture(shot, "skip_title_first_frame.png");
    EXPECT_GT(room, room_index::rm_start);   // the level room
    ASSERT_FALSE(shot.pixels.empty());
    std::set<uint32_t> colours(shot.pixels.begin(), shot.pixels.end());
    EXPECT_GT(colours.size(), 50u);   // tiles, walls and props, not a cleared room
    const uint32_t cleared = 0x000000FF;
    EXPECT_LT(std::count(shot.pixels.begin(), shot.pixels.end(), cleared), static_cast<long>(shot.pixels.size() / 2));
}

TEST_F(FirstFrame, WithTheTitleItIsTheTitleScreen) {
    const auto [shot, room] = first_shown_frame();
    EXPECT_EQ(room, room_index::rm_title);
    ASSERT_FALSE(shot.pixels.empty());
}

}  // namespace
