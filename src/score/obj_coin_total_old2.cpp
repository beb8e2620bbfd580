/*
 * Drives a rolling counter through its separate calls instead of RollingCounter::step, taking the
 * start of a count from old_score. Each step loads the totals, sets up a count if one is due, then
 * counts or idles, and last refreshes the strip positions that draw reads.
 */
#include "score/obj_coin_total_old2.h"

#include "runtime/camera.h"
#include "runtime/maths.h"
#include "runtime/number_text.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/draw_text.h"
#include "runtime/rooms.h"
#include "runtime/strings.h"
#include "score/draw_place.h"
#include "startup/myglobal_store.h"

void obj_coin_total_old2::step() {
    score::RollingCounter& c = counter;
    c.odometer_total = myglobal.old_score;
    c.target_total = myglobal.newplayerscore;
    if (c.counting == 0 && c.target_total != c.grand_total && !(c.target_total < 0)) c.pre_counting = 1;
    if (c.pre_counting == 1) {
        c.counting = 1;
        c.starting_total = myglobal.old_score;
        c.set_up_speed_profile();
        // The length of the speed-up stretch, positive in both directions. From 0 to 100
        // margin_size is 24 and the stretch ends at 24, so spd_inc starts at ceil(24 / 24 * 5) =
        // 5.
        c.margin_diff = c.spd_dir > 0 ? c.increase_spd_margin - c.starting_total
                                      : c.starting_total - c.increase_spd_margin;
        // A count of nothing has no margins to measure against.
        c.spd_inc = c.margin_size == 0 ? gm::real(0) : gm::ceil(c.margin_diff / c.margin_size * 5);
        // Only now may the totals be overwritten, since the speed profile has read both.
        myglobal.old_score = c.target_total;
        c.target_total = 0;
        c.pre_counting = 0;
    }
    if (c.counting == 1)
        c.counting_branch();
    else
        c.idle_display();
    c.update_strip_tops();
}

void obj_coin_total_old2::draw() {
    const int camera = gm::view_get_camera(0);
    // Adding the view's origin keeps the counter in the corner while the camera moves.
    x_position = gm::camera_get_view_x(camera) + gm::camera_get_view_width(camera) - 200;
    y_position = gm::camera_get_view_y(camera) + gm::camera_get_view_height(camera) - 50;
    for (int dp = 1; dp <= counter.total_places_drawn; ++dp) score::draw_place(counter, dp, x_position, y_position);

    gm::draw_set_colour(16777215);
    const auto text = [](gm::real x, gm::real y, const std::string& s) {
        gm::draw_text(x, y, gm::string_hash_to_newline(s));
    };
    text(20, 10, "odometer: " + gm::string(counter.odometer_total));
    text(20, 25, "grand total: " + gm::string(counter.grand_total));
    text(20, 40, "spd_inc: " + gm::string(counter.spd_inc));
    text(20, 130, "<ENTER> to input target total. ");
    gm::draw_set_halign(gm::fa_right);
    text(gm::room_width() - 20, 10, "speed: " + gm::string(counter.scroll_spd));
    // Alignment outlasts this call, so it is put back for whatever draws next.
    gm::draw_set_halign(gm::fa_left);
}
