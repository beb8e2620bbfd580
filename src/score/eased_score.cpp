/*
 * Eases the stored score toward its target in step and paints it in draw. The two methods meet
 * only in myglobal.playerscore, so what is shown is always the eased value.
 */
#include "score/eased_score.h"

#include "assets/sprite_index.h"
#include "runtime/camera.h"
#include "runtime/maths.h"
#include "runtime/number_text.h"
#include "runtime/platform/draw_sprite.h"
#include "runtime/sprites.h"
#include "startup/myglobal_store.h"

namespace {
constexpr int max_digits = 5;
constexpr int digit_height = 50;   // one cell of the digit strip
}  // namespace

namespace score {

gm::real eased_score_step(gm::real shown, gm::real target) {
    // From 0 toward 100 this gives 10, then 19. Rounding keeps the score whole, and beyond 10
    // apart the move is more than 1, so it cannot stall.
    if (gm::abs(shown - target) > 10) return gm::round(gm::lerp(shown, target, 0.1));
    return shown + gm::sign(target - shown);
}

std::string padded_score_text(gm::real shown) {
    const std::string text = gm::string(shown);
    const size_t width = static_cast<size_t>(max_digits);
    // The size test also keeps the unsigned subtraction from wrapping. 42 becomes 00042.
    return text.size() < width ? std::string(width - text.size(), '0') + text : text;
}

}  // namespace score

void obj_coin_total_old::step() {
    myglobal.playerscore = score::eased_score_step(myglobal.playerscore, myglobal.newplayerscore);
}

void obj_coin_total_old::draw() {
    const int strip = spr::spr_eased_digit_strip;
    const gm::real digit_width = gm::sprite_get_width(strip);
    const std::string text = score::padded_score_text(myglobal.playerscore);
    const int digits = static_cast<int>(text.size());
    // Two widths more than the digits; xpos gives one back, leaving one empty width at the right
    // edge of the view.
    const gm::real total_digit_width = (digits + 1) * digit_width + digit_width;
    const int camera = gm::view_get_camera(0);
    const gm::real xpos = gm::camera_get_view_x(camera) + gm::camera_get_view_width(camera) - total_digit_width + digit_width;
    const gm::real ypos = gm::camera_get_view_y(camera) + gm::camera_get_view_height(camera) - 2 * digit_height;
    for (int d = 0; d < digits; ++d) {
        const gm::real dumpxpos = xpos + d * digit_width;
        const char ch = text[static_cast<size_t>(d)];
        // A character that is not a digit, such as a minus sign, is drawn as 0. A 7 starts 350
        // pixels down the strip.
        const int sub_image = (ch >= '0' && ch <= '9' ? ch - '0' : 0) * digit_height;
        for (int y_line = 0; y_line < digit_height; ++y_line) {
            const gm::real alpha = y_line < 25 ? gm::real(y_line) / 25 : 1 - gm::real(y_line - 25) / 25;
            gm::draw_sprite_part_ext(strip, 0, 0, sub_image + y_line, digit_width, 1, dumpxpos, ypos + y_line, 1, 1,
                                     -1, alpha);
        }
    }
}
