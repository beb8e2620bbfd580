// The older score display and the score and cash panel, which no floor places, made in a room
// of their own and drawn by the software renderer: the display eases the store's shown score
// toward the target step by step and draws it digit by digit at the view's bottom right, each
// digit fading in from its top and out toward its bottom; the panel writes the older store's
// score and cash in the GUI layer.
#include <string>
#include <vector>

#include "assets/fonts.h"
#include "assets/score_sprites.h"
#include "assets/sprite_index.h"
#include "runtime/camera.h"
#include "runtime/platform/draw_text.h"
#include "runtime/platform/font.h"
#include "runtime/platform/platform_fixture.h"
#include "score/eased_score.h"
#include "score/score_objects.h"
#include "startup/global_store.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace gm::testing {
namespace {

constexpr int view_x = 100, view_y = 100;
constexpr int digit_rows = 50;

class OlderScoreObjects : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        myglobal_create(myglobal);
        global = global_store{};
        assets::register_score_sprites();
        fonts_register();
        define_score_objects();
        room.views_enabled = true;
        room.views[0] = {.visible = true, .xport = 0, .yport = 0, .wport = 1024, .hport = 576,
                         .camera = camera_create_view(view_x, view_y, 1024, 576)};
    }
    void TearDown() override {
        world().reset();
        font_store_clear();
    }

    // The window's pixels of one row of a digit cell.
    std::vector<uint32_t> cell_row(int left, int top, int width, int row) const {
        const auto from = shot.pixels.begin() + (top + row) * shot.width + left;
        return {from, from + width};
    }
};

TEST_F(OlderScoreObjects, TheEasedDisplayMovesTheShownScoreEveryStepInTheRoom) {
    start();
    instance_create_depth(0, 0, 0, obj_index::obj_coin_total_old);
    myglobal.newplayerscore = 100;
    const std::vector<double> head{10, 19, 27, 34, 41, 47, 52, 57, 61, 65};
    for (double expected : head) {
        step_frame();
        EXPECT_EQ(myglobal.playerscore, expected);
    }
    for (int i = 0; i < 30; ++i) step_frame();
    EXPECT_EQ(myglobal.playerscore, 100);
    myglobal.newplayerscore = 95;   // down by the same rule
    step_frame();
    EXPECT_EQ(myglobal.playerscore, 99);
}

TEST_F(OlderScoreObjects, TheEasedDisplayDrawsFiveFadedDigitsAtTheViewsBottomRight) {
    start();
    instance_create_depth(0, 0, 0, obj_index::obj_coin_total_old);
    myglobal.playerscore = myglobal.newplayerscore = 150;
    frames();
    const int width = sprite_get_width(spr::spr_eased_digit_strip).to_int();
    // "00150": the number ends one digit from the view's right edge, 50 pixels above its bottom.
    const int left = 1024 - 7 * width + width, top = 576 - 2 * digit_rows;
    const auto cell = [&](int d, int row) { return cell_row(left + d * width, top, width, row); };
    const std::vector<uint32_t> clear(static_cast<size_t>(width), shot.pixels.front());
    for (int d = 0; d < 5; ++d) {
        SCOPED_TRACE("digit " + std::to_string(d));
        EXPECT_EQ(cell(d, 0), clear);      // alpha 0 at its top row
        EXPECT_NE(cell(d, 25), clear);     // fully drawn at its middle
    }
    for (int row = 0; row < digit_rows; ++row) {
        EXPECT_EQ(cell(0, row), cell(1, row)) << row;   // two zeros
        EXPECT_EQ(cell(0, row), cell(4, row)) << row;
    }
    EXPECT_NE(cell(0, 25), cell(2, 25));   // 1 against 0
    EXPECT_NE(cell(2, 25), cell(3, 25));   // 5 against 1
    // Nothing to the left of the number or right of it.
    EXPECT_EQ(cell_row(left - width, top, width, 25), clear);
    EXPECT_EQ(cell_row(left + 5 * width, top, 1024 - left - 5 * width, 25),
              std::vector<uint32_t>(static_cast<size_t>(1024 - left - 5 * width), shot.pixels.front()));
}

TEST_F(OlderScoreObjects, ThePanelWritesTheOlderStoresScoreAndCashInWhite) {
    struct panel_case {
        double score, cash;
        const char* first;
        const char* second;
    };
    const panel_case cases[] = {{0, 0, "Score :- 0", "Cash :- 0"}, {2.5, 1200, "Score :- 2.50", "Cash :- 1200"}};
    start();
    for (const panel_case& k : cases) {
        SCOPED_TRACE(k.first);
        // The same two lines written straight, as the reference.
        FixtureDrawer::on_draw_gui = [&k](Instance&) {
            draw_set_colour(0xFFFFFF);
            draw_set_font(0);
            draw_text(120, 24, k.first);
            draw_text(120, 36, k.second);
        };
        frames();
        const Capture reference = shot;
        FixtureDrawer::on_draw_gui = nullptr;

        global.playerscore = k.score;
        global.playercash = k.cash;
        myglobal.playerscore = 999;   // the newer store's score is not the panel's
        const int panel = instance_create_depth(0, 0, 0, obj_index::obj_information);
        draw_set_colour(0);
        draw_set_font(-1);
        frames();
        EXPECT_EQ(shot.pixels, reference.pixels);
        EXPECT_NE(shot.pixels, std::vector<uint32_t>(shot.pixels.size(), shot.pixels.front()));
        EXPECT_EQ(draw_get_colour(), 0xFFFFFF);   // left set for what draws after it
        EXPECT_EQ(draw_get_font(), 0);
        instance_destroy(panel);
    }
}

}  // namespace
}  // namespace gm::testing
