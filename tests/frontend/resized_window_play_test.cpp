// The title in a window of another size: the picture is scaled to fit and centred (bars where
// the shapes differ), so a press on the window pixel where PLAY is drawn still picks PLAY and
// the first floor is built.
#include <algorithm>
#include <ostream>

#include "frontend/obj_title.h"
#include "runtime/input.h"
#include "runtime/platform/font.h"
#include "runtime/platform/input_events.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/random.h"
#include "startup/fresh_game.h"
#include "startup/global_store.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace gm::testing {
namespace {

struct WindowSize {
    int width, height;
};
void PrintTo(const WindowSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class ResizedWindowTitle : public PlatformTest, public ::testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        random_set_deterministic(true);
        register_game_on_fresh_stores();
        window_set_size(GetParam().width, GetParam().height);
        platform_poll_events();
        game_begin(0);
        frames(2);   // the boot room hands over to the title, which draws its first frame
    }
    void TearDown() override {
        world().reset();
        window_state_reset();
        window_set_size(window_start_width, window_start_height);
        font_store_clear();   // the menu font's faces
    }
};

TEST_P(ResizedWindowTitle, APressOnPlayInTheWindowStartsTheFirstFloor) {
    const WindowSize size = GetParam();
    const auto* title = first_of<obj_title>(obj_index::obj_title);
    ASSERT_NE(title, nullptr);
    // The title is drawn in its room, on the 1024 x 576 picture that is fitted into the
    // window, centred.
    const double scale = std::min(size.width / 1024.0, size.height / 576.0);
    const double left = (size.width - 1024 * scale) / 2, top = (size.height - 576 * scale) / 2;
    const MenuText& play = title->title_options1;
    const double wx = left + (play.x + play.x_length / 2).v * scale;
    const double wy = top + (play.y + play.y_height / 2).v * scale;

    input_pointer_at(wx, wy);
    frames();
    EXPECT_EQ(title->menu_chosing, 1) << "PLAY is lit under the pointer";
    feed_mouse_button(mb_left, true);
    frames();
    feed_mouse_button(mb_left, false);
    for (int frame = 0; frame < 400 && gm::room() != myglobal.level_room; ++frame) step_frame();
    EXPECT_NE(myglobal.level_room, -1);
    EXPECT_EQ(gm::room(), myglobal.level_room);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizedWindowTitle,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{800, 800}));

}  // namespace
}  // namespace gm::testing
