// The death picture as the software renderer shows it: its title and hint read whole, well
// inside the frame (written as death_picture.png where VERTILOOM_TEST_PICTURES says).
#include "assets/player_sprites.h"
#include "assets/sprite_index.h"
#include "runtime/platform/draw_sprite.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/test_pictures.h"

namespace gm::testing {
namespace {

using DeathPicture = PlatformTest;

TEST_F(DeathPicture, TitleAndHintReadWholeInsideTheFrame) {
    register_player_sprites();
    FixtureDrawer::on_draw = [](Instance&) { draw_sprite(spr::spr_yourdead, 0, 512, 288); };
    start();
    frames();
    keep_test_picture(shot, "death_picture.png");
    // The picture is 320 by 120 around (512, 288): columns 352 to 671, rows 228 to 347.
    constexpr int left = 352, right = 671, top = 228, bottom = 347, border = 4;
    auto text_columns = [&](int row_from, int row_to, auto is_text) {
        int first = right, last = left, rows = 0;
        for (int y = row_from; y <= row_to; ++y) {
            bool any = false;
            for (int x = left; x <= right; ++x)
                if (is_text(pixel(x, y))) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                    any = true;
                }
            rows += any;
        }
        return std::tuple{first, last, rows};
    };
    const auto red = [](Rgba p) { return p.r > 180 && p.g < 90 && p.b < 90; };
    const auto white = [](Rgba p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    const auto [title_first, title_last, title_rows] = text_columns(top + border, top + 60, red);
    const auto [hint_first, hint_last, hint_rows] = text_columns(top + 60, bottom - border, white);
    EXPECT_GT(title_rows, 20);   // letters of several pixels' height, not a sliver
    EXPECT_GT(hint_rows, 15);
    for (auto [first, last] : {std::pair{title_first, title_last}, {hint_first, hint_last}}) {
        EXPECT_GE(first, left + border + 8);   // clear of the frame on both sides
        EXPECT_LE(last, right - border - 8);
        EXPECT_NEAR((first + last) / 2.0, 512, 3);   // and centred
    }
}

}  // namespace
}  // namespace gm::testing
