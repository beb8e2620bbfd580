/*
 * Asks a question and acts on the pick. Creation copies the question and answers from myglobal,
 * measures them in their first order and then shuffles them with their right-or-wrong marks. Each
 * step moves progress between 0 and 1; at 1 the pointer is tested against the answer areas and the
 * clock runs, and a mouse press then settles the result. A right pick opens the door found by
 * instance_created_me and lets the box shrink before it goes, while a wrong pick or a spent clock
 * removes it directly.
 */
#include "world/obj_drawquestion.h"

#include "player/obj_player.h"
#include "runtime/camera.h"
#include "runtime/ds_grid.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/objects.h"
#include "runtime/random.h"
#include "runtime/rooms.h"
#include "runtime/strings.h"
#include "runtime/world.h"
#include "startup/display_text.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"
#include "world/locked_doors.h"

namespace {

// Colours carry red in the lowest byte: 255 is full red, and 32768 is 128 times 256, a
// half-strength green.
constexpr int white = 16777215, red = 255, green = 32768;
constexpr gm::real time_limit = 10;
constexpr gm::real message_steps = 90;

// The median of three equals value just when value lies between the other two, ends included: 5 in
// 1 to 9 gives 5, but 12 gives 9.
bool between(gm::real value, gm::real low, gm::real high) { return gm::median(value, low, high) == value; }

gm::real byte_length(const std::string& s) { return gm::string_byte_length(s); }

// The box has no behaviour of its own for these; they exist so a room may place them.
struct question_marker : gm::Instance {};

}  // namespace

void obj_drawquestion::create() {
    depth = -20;
    if (myglobal.dont_display_me == 1) {
        instance_destroy();
        return;
    }
    // Has to come before the reads of store.question and the four answers below, so that they take
    // what stands there after this call.
    generate_fresh_question(*this);
    // Not yet known here: ask_question writes the door's id once open_question_box has returned.
    instance_created_me = 0;
    mytime = time_limit;
    maxtime = time_limit;
    myglobal.dont_display_me = 1;
    myglobal.picked_correct_answer = 0;
    progress = 0;
    box_displaying = 1;

    correct_answer.clear();
    length_of_question = 0;
    largest_number = 0;
    size = 5;
    a.fill("");
    ca.fill(0);
    top_y = 0;
    answer_start_x.fill(0);
    length_of_answer.fill(0);
    answer_area.fill({});
    question_colour = white;
    answer_colour.fill(white);

    const myglobal_store& store = myglobal;
    q = store.question;
    a[1] = store.answer1;
    // answer1 is the right one, so its slot starts with the mark; the shuffle moves mark and text
    // together.
    ca[1] = 1;
    a[2] = store.answer2;
    a[3] = store.answer3;
    a[4] = store.answer4;
    a1 = a[1];
    a2 = a[2];
    a3 = a[3];
    a4 = a[4];
    draw_question(*this, q, a1, a2, a3, a4);
    // Each slot swaps with itself or a later one, which makes every order equally likely given
    // even random numbers. If slot 1 draws 3, the right answer and its mark move to slot 3. Slot 4
    // can only draw itself.
    for (int i = 1; i < size; ++i) {
        const int j = gm::irandom_range(i, size - 1).to_int();
        if (j == i) continue;
        std::swap(a[static_cast<size_t>(i)], a[static_cast<size_t>(j)]);
        std::swap(ca[static_cast<size_t>(i)], ca[static_cast<size_t>(j)]);
    }
}

void obj_drawquestion::step() {
    myglobal_store& store = myglobal;
    // Three over the room speed: at 60 steps a second progress moves 0.05 a step, 20 steps in all.
    // The min and max below make it land on exactly 1 or 0, which the equality tests further down
    // depend on.
    const gm::real rate = 1 / (gm::room_speed() / 3);
    if (box_displaying > 0.5 && progress < 1) progress = gm::min(progress + rate, 1);
    else if (!(box_displaying > 0.5) && progress > 0) progress = gm::max(progress - rate, 0);

    if (progress == 1) {
        size_t hovered = 0;
        for (size_t n = 1; n <= 4 && hovered == 0; ++n) {
            const area& r = answer_area[n];
            if (between(gm::mouse_x(), r.left, r.right) && between(gm::mouse_y(), r.top, r.bottom)) hovered = n;
        }
        // Wiped each step, so an answer the pointer has left does not keep its highlight.
        answer_colour.fill(white);
        if (hovered == 0) {
            correct_answer = "No";
        } else {
            const bool right = ca[hovered] == 1;
            correct_answer = right ? "Yes" : "No";
            // The right answer turns green only in cheat mode; otherwise it turns red like the
            // others, so hovering does not give it away.
            answer_colour[hovered] = right && store.cheat_mode == 1 ? green : red;
        }

        if (mytime > 0) {
            // delta_time is in microseconds, so this takes off real seconds whatever the step
            // rate; a step of 20000 takes 0.02.
            mytime -= gm::delta_time() / 1000000;
        } else {
            mytime = 0;
            store.picked_correct_answer = 0;
            store.displaying = 0;
            box_displaying = 0;
            instance_destroy();
        }
    }

    const bool held = gm::mouse_check_button(gm::mb_left);
    // A button held down since before the layout is neither released nor newly pressed, so the
    // flag stays down until one of these happens. Once raised it stays raised.
    if (laid_out_ && (!held || gm::mouse_check_button_pressed(gm::mb_left))) press_may_answer_ = true;
    // The box is not removed here: with box_displaying at 0 the following steps shrink it, and the
    // last line of step removes it at progress 0.
    if (held && press_may_answer_ && correct_answer == "Yes") {
        store.picked_correct_answer = 1;
        store.displaying = 0;
        box_displaying = 0;
        // With nobody to show it at, the message is left out; the door opens all the same.
        if (const gm::Instance* player = gm::first_of(obj_index::obj_player))
            display_text(player->x, player->y, store.unlocked_message, 0, message_steps);
        // find may give nothing, as for a box no door made, whose id is 0; then there is no door
        // to open.
        if (auto* door = gm::find<locked_door>(instance_created_me.to_int())) open_locked_door(*door);
    } else if (held && press_may_answer_ && correct_answer == "No") {
        store.picked_correct_answer = 0;
        store.displaying = 0;
        box_displaying = 0;
        instance_destroy();
    }

    if (store.picked_correct_answer == 1 && progress == 0) instance_destroy();
}

void draw_question(obj_drawquestion& self, const std::string& question, const std::string& correct_answer,
                   const std::string& wrong_answer1, const std::string& wrong_answer2,
                   const std::string& wrong_answer3) {
    if (!gm::instance_exists(obj_index::obj_drawquestion)) return;
    gm::for_each<obj_drawquestion>(obj_index::obj_drawquestion, [&](obj_drawquestion& box) {
        box.question = question;
        box.correct_answer = correct_answer;
        box.wrong_answer1 = wrong_answer1;
        box.wrong_answer2 = wrong_answer2;
        box.wrong_answer3 = wrong_answer3;
        box.length_of_question = byte_length(question);
        box.length_of_correct_answer = byte_length(correct_answer);
        box.length_of_wrong_answer1 = byte_length(wrong_answer1);
        box.length_of_wrong_answer2 = byte_length(wrong_answer2);
        box.length_of_wrong_answer3 = byte_length(wrong_answer3);
    });

    // Column 1 a line's length, column 2 the line; sorted longest first.
    const int grid = gm::ds_grid_create(3, 7);
    self.new_sortnumbers_grid = grid;
    gm::ds_grid_add(grid, 1, 0, 0);
    gm::ds_grid_add(grid, 2, 0, "");
    gm::ds_grid_add(grid, 1, 1, byte_length(question));
    gm::ds_grid_add(grid, 2, 1, question);
    // The 1 is the space that joins the two answers: 4 and 6 bytes make a line of 11.
    self.number_combo_line1 = byte_length(correct_answer) + byte_length(wrong_answer1) + 1;
    self.answer_combo_line1 = correct_answer + " " + wrong_answer1;
    gm::ds_grid_add(grid, 1, 2, self.number_combo_line1);
    gm::ds_grid_add(grid, 2, 2, self.answer_combo_line1);
    self.number_combo_line2 = byte_length(wrong_answer2) + byte_length(wrong_answer3) + 1;
    self.answer_combo_line2 = wrong_answer2 + " " + wrong_answer3;
    gm::ds_grid_add(grid, 1, 3, self.number_combo_line2);
    gm::ds_grid_add(grid, 2, 3, self.answer_combo_line2);
    // Descending by column 1, so row 0 then holds the longest line: lengths 20, 11 and 15 become
    // 20, 15, 11, followed by the empty rows.
    gm::ds_grid_sort(grid, 1, false);
    const gm::real largest = gm::ds_grid_get(grid, 1, 0).as_real();
    gm::for_each<obj_drawquestion>(obj_index::obj_drawquestion,
                                   [largest](obj_drawquestion& box) { box.largest_number = largest; });
    // Freed once the largest length has been read. self.new_sortnumbers_grid still holds the old
    // number afterwards and must not be used as a live grid.
    gm::ds_grid_destroy(grid);
}

// Half the view's size is added to its corner: a view 640 wide at x 100 gives 420. The depth of 0
// gives way to the -20 set in create.
int open_question_box() {
    const int camera = gm::view_get_camera(0);
    const gm::real x = gm::camera_get_view_x(camera) + gm::camera_get_view_width(camera) / 2;
    const gm::real y = gm::camera_get_view_y(camera) + gm::camera_get_view_height(camera) / 2;
    return gm::instance_create_depth(x, y, 0, obj_index::obj_drawquestion);
}

void define_question_box() {
    gm::define_object<obj_drawquestion>({.index = obj_index::obj_drawquestion, .name = "obj_drawquestion"});
    gm::define_object<question_marker>({.index = obj_index::obj_debug_arrows, .name = "obj_debug_arrows"});
    gm::define_object<question_marker>({.index = obj_index::obj_debug_middle, .name = "obj_debug_middle"});
    gm::define_object<question_marker>({.index = obj_index::obj_debug_right_middle, .name = "obj_debug_right_middle"});
    gm::define_object<question_marker>({.index = obj_index::obj_debug_left_middle, .name = "obj_debug_left_middle"});
}
