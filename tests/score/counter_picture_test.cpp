// The score counter's digit windows as the software renderer shows them on the scaled GUI
// layer: row for row what the same strip rows give when each is drawn from a one-row sprite
// of its own, at rest on every digit and while a count rolls. (They once showed full-width
// white lines where a strip row's texture coordinate fell a hair under a whole texel.)
// The counter is written as counter.png, and in mid-roll as counter_rolling.png, where
// VERTILOOM_TEST_PICTURES says.
#include <cmath>

#include "assets/score_sprites.h"
#include "assets/sprite_index.h"
#include "runtime/platform/draw_sprite.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/test_pictures.h"
#include "score/draw_place.h"
#include "score/obj_coin_total.h"

namespace gm::testing {
namespace {

using score::digit_cell;
constexpr int strip_height = 11 * digit_cell;
constexpr int first_row_sprite = 1000;   // then one sprite per strip row

class CounterPicture : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        assets::register_score_sprites();
        // The strip's pixels, read back from a one-to-one draw of the whole sprite.
        FixtureDrawer::on_draw = [](Instance&) { draw_sprite(spr::spr_odometer_strip, 0, 0, 0); };
        start();
        frames();
        for (int row = 0; row < strip_height; ++row) {
            std::vector<uint32_t> line;
            for (int x = 0; x < digit_cell; ++x) line.push_back(shot.pixels.at(static_cast<size_t>(row) * shot.width + x) | 0xFF);
            sprite_define(first_row_sprite + row, sprite_of(digit_cell, 1, 0, 0));
            sprite_set_pixels(first_row_sprite + row, 0, digit_cell, 1, line.data());
        }
        FixtureDrawer::on_draw = nullptr;
        FixtureDrawer::on_draw_gui = [this](Instance&) { drawing_counter ? counter.draw_gui() : reference(); };
    }

    // Each place's fifty rows, faded as the counter fades them, each from its row's sprite.
    void reference() {
        const score::RollingCounter& c = counter.counter;
        for (int place = 1; place <= c.total_places_drawn; ++place) {
            const real left = score::place_left(c.total_places_drawn, place, counter.x_position);
            const real top = std::floor((counter.y_position - digit_cell / 2).v);
            const int strip_top = static_cast<int>(std::lround(score::RollingCounter::at(c.spr_top, place).v));
            for (int line = 0; line < digit_cell; ++line) {
                const real alpha = line < 25 ? real(line) / 25 : 1 - real(line - 25) / 25;
                draw_sprite_part_ext(first_row_sprite + strip_top + line, 0, 0, 0, digit_cell, 1, left, top + line, 1,
                                     1, -1, alpha);
            }
        }
    }

    // The counter's picture and the reference's, both drawn now.
    void expect_counter_as_its_rows(const std::string& what) {
        drawing_counter = true;
        frames();
        const Capture drawn = shot;
        drawing_counter = false;
        frames();
        EXPECT_EQ(drawn.pixels, shot.pixels) << what;
        shot = drawn;
    }

    obj_coin_total counter;
    bool drawing_counter = true;
};

TEST_F(CounterPicture, AtRestOnEveryDigitItShowsItsStripRows) {
    for (int digit = 0; digit <= 10; ++digit) {
        for (int place = 1; place <= 5; ++place)
            counter.counter.spr_top.at(static_cast<size_t>(place)) = digit * digit_cell;
        expect_counter_as_its_rows("every place on strip cell " + std::to_string(digit));
        if (digit == 0) keep_test_picture(shot, "counter.png");
    }
}

TEST_F(CounterPicture, WhileACountRollsItShowsItsStripRows) {
    for (int steps = 1; steps <= 400 && (steps < 5 || counter.counter.counting == 1); ++steps) {
        counter.counter.step(0, 100);
        if (steps % 9 == 0) expect_counter_as_its_rows("after step " + std::to_string(steps));
        if (steps == 54) keep_test_picture(shot, "counter_rolling.png");
    }
}

}  // namespace
}  // namespace gm::testing
