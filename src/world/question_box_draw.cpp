// The question box's Draw End: the frame and background growing with progress, and once the
// box is fully open the question, the four answers and the time bar, leaving the answers'
// rectangles for the next Step's pointer test. Every frame it draws, it tells the player a
// box is on screen, which holds the one-box latch shut.
#include "player/obj_player.h"
#include "runtime/camera.h"
#include "runtime/maths.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/draw_text.h"
#include "runtime/strings.h"
#include "runtime/world.h"
#include "startup/object_indices.h"
#include "world/obj_drawquestion.h"

namespace {

constexpr int font_letter_measure = 7, font_question = 6, font_answers = 5, font_default = -1;
constexpr int navy = 8388608, blue = 16711680, red = 255, white = 16777215, pale = 15790320;
constexpr gm::real bar_top_below_box = 5, bar_bottom_below_box = 10;

struct answer_place {
    gm::real obj_drawquestion::*middle;
    const char* prefix;
    gm::real y_offset;
};
constexpr answer_place answer_places[5] = {{},
                                           {&obj_drawquestion::middle_of_left_box, "1.", 25},
                                           {&obj_drawquestion::middle_of_right_box, "2.", 25},
                                           {&obj_drawquestion::middle_of_left_box, "3.", 50},
                                           {&obj_drawquestion::middle_of_right_box, "4.", 50}};

std::string lines(const std::string& s) { return gm::string_hash_to_newline(s); }

// The answer drawn at (x, y) with its number, a little margin round it: where the pointer
// takes it. Measured in the font it is drawn in.
obj_drawquestion::area drawn_area(gm::real x, gm::real y, const std::string& drawn) {
    constexpr gm::real pad = 2;
    return {x - pad, y - 1, x + gm::string_width(drawn) + pad, y + gm::string_height(drawn)};
}

// A pale band behind the answer under the pointer, so its green or red stands out from the
// blue box at a glance.
void mark_hovered(const obj_drawquestion::area& r) {
    gm::draw_rectangle_colour(r.left, r.top, r.right, r.bottom, pale, pale, pale, pale, false);
}

}  // namespace

void obj_drawquestion::draw_end() {
    const int camera = gm::view_get_camera(0);
    const gm::real view_x = gm::camera_get_view_x(camera), view_y = gm::camera_get_view_y(camera);
    const gm::real view_w = gm::camera_get_view_width(camera), view_h = gm::camera_get_view_height(camera);

    gm::draw_set_font(font_letter_measure);
    font_width_actual = gm::string_width_ext(lines("A"), -1, view_w);
    const auto* first_box = gm::first_of<obj_drawquestion>(obj_index::obj_drawquestion);
    full_width = (first_box ? first_box->largest_number : largest_number) * font_width_actual;
    if (full_width > view_w - 10) full_width = view_w - 10;
    gm::draw_set_font(font_default);

    center_x = view_x + view_w / 2;
    center_y = view_y + view_h / 2;
    center_y += 100;
    full_height = 72;
    // The follow camera's view is only 288 pixels high: lift the box just enough that its
    // time bar stays whole on screen.
    const gm::real lowest_centre = view_y + view_h - 1 - bar_bottom_below_box - full_height / 2;
    if (center_y > lowest_centre) center_y = lowest_centre;
    actual_width = gm::lerp(0, full_width, progress);
    actual_height = gm::lerp(0, full_height, progress);
    left_x = center_x - gm::round(actual_width / 2);
    top_y = center_y - gm::round(actual_height / 2);

    colour_one = colour_two = navy;
    fill_colour1 = fill_colour2 = fill_colour3 = fill_colour4 = blue;
    filled = 0;
    line_width = 6;
    line_gap = 3;
    const gm::real w = actual_width, h = actual_height, g = line_gap;
    gm::draw_line_width_colour(left_x - g, top_y - g, left_x + w + g, top_y - g, line_width, colour_one, colour_two);
    gm::draw_line_width_colour(left_x - g, top_y - g, left_x - g, top_y + h + g, line_width, colour_one, colour_two);
    gm::draw_line_width_colour(left_x - g, top_y + h + g, left_x + w + g, top_y + h + g, line_width, colour_one,
                               colour_two);
    gm::draw_line_width_colour(left_x + w + g, top_y - g, left_x + w + g, top_y + h + g, line_width, colour_one,
                               colour_two);
    gm::draw_rectangle_colour(left_x, top_y, left_x + w, top_y + h, fill_colour1, fill_colour2, fill_colour3,
                              fill_colour4, filled > 0.5);

    if (progress == 1) {
        if (gm::instance_exists(obj_index::obj_debug_arrows)) gm::instance_destroy(obj_index::obj_debug_arrows);
        middle_of_full_box = gm::ceil(w / 2) + left_x;
        middle_of_left_box = gm::ceil(w / 4) + left_x;
        middle_of_right_box = gm::ceil(middle_of_full_box + gm::ceil(w / 4));

        length_of_question = gm::ceil(gm::string_width(lines(q))) + 2;
        half_of_question = gm::ceil(length_of_question / 2);
        question_start_x = gm::ceil(middle_of_full_box - half_of_question);
        gm::draw_set_font(font_question);
        gm::draw_text_colour(question_start_x, top_y + 1, lines("Q:" + q), question_colour, question_colour,
                             question_colour, question_colour, 1);

        // Each answer is centred by its text measured in the font left in force, then drawn in
        // the answers' font after its number; its pointer area is what is drawn.
        for (size_t n = 1; n <= 4; ++n) {
            const answer_place& place = answer_places[n];
            length_of_answer[n] = gm::ceil(gm::string_width(lines(a[n]))) + 2;
            half_of_answer[n] = gm::ceil(length_of_answer[n] / 2);
            answer_start_x[n] = gm::ceil(this->*place.middle - half_of_answer[n]);
            gm::draw_set_font(font_answers);
            const std::string drawn = lines(place.prefix + a[n]);
            const gm::real text_y = top_y + place.y_offset;
            answer_area[n] = drawn_area(answer_start_x[n], text_y, drawn);
            const int colour = answer_colour[n];
            if (colour != white) mark_hovered(answer_area[n]);
            gm::draw_text_colour(answer_start_x[n], text_y, drawn, colour, colour, colour, colour, 1);
        }
        gm::draw_set_font(font_default);

        barwidth = actual_width;
        gm::draw_rectangle_colour(left_x, top_y + h + bar_top_below_box, left_x + mytime / maxtime * barwidth,
                                  top_y + h + bar_bottom_below_box, red, red, red, red, false);
        laid_out_ = true;
    }

    gm::for_each<obj_player>(obj_index::obj_player, [](obj_player& player) { player.trigger_alarm = 1; });
}
