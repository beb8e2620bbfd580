/*
 * Turns debug keys and mouse buttons into actions on the level and draws the help text over the
 * view. Single presses go through the table press_actions, while key_held and mouse_event deal
 * with the held combinations. The actions and draw() meet in myglobal: a key changes a flag there,
 * and the next draw shows or hides text by it.
 */
#include "devtools/obj_debug_text_keys.h"

#include "devtools/lighting/lighting_test_room.h"

#include "devtools/debug_dump.h"
#include "level/generator/camera_modes.h"
#include "level/generator/restart_level.h"
#include "runtime/camera.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/mp_grid.h"
#include "runtime/number_text.h"
#include "runtime/objects.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/draw_text.h"
#include "runtime/rooms.h"
#include "runtime/strings.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"
#include "world/obj_drawquestion.h"

namespace {

constexpr int vk_f2 = 113;
constexpr int vk_f3 = 114;
constexpr int vk_f4 = 115;
constexpr int vk_f6 = 117;
constexpr int vk_f8 = 119;   // free on the floor: the lighting test room
constexpr int white = 16777215;
constexpr gm::real text_centre_x = 340;

// Only 0 and 1 are switched; with another value in the flag the key does nothing. The flag is set
// before the view function runs.
void camera_toggle() {
    myglobal_store& mg = myglobal;
    if (mg.screen_view_small == 1) {
        mg.screen_view_small = 0;
        whole_level_view();
    } else if (mg.screen_view_small == 0) {
        mg.screen_view_small = 1;
        follow_view();
    }
}

// Both values are cleared before the restart, so generation does not begin with those of the old
// floor.
void new_floor() {
    myglobal.bad_route_found = 0;
    myglobal.rooms_in_level = 0;
    restart_level();
}

void toggle_help() {
    // A reference, so the assignments below write to the store itself. The value reads backwards:
    // draw() shows the first block at 0 and hides it at 1.
    gm::real& shown = myglobal.toggle_main_instructions;
    if (shown == 1) shown = 0;
    else if (shown == 0) shown = 1;
}

// F6: a question box that no door made, so its right answer opens nothing. The key stays
// locked only while a box it opened stands; one that removed itself at once (the one-box
// latch) leaves the key free.
void open_debug_question_box(obj_debug_text_keys& self) {
    // A nonzero value means a question is already up, and a second one must not be made over it.
    if (myglobal.displaying != 0) return;
    generate_fresh_question(self);
    if (gm::instance_exists(open_question_box())) myglobal.displaying = 1;
}

// The functions are plain pointers, so a lambda in the table must capture nothing; what it needs
// from the instance comes in through self.
struct key_action {
    int vk;
    void (*act)(obj_debug_text_keys& self);
};

// F5, F10 and F12 have press events that do nothing, so they are not listed.
constexpr key_action press_actions[] = {
    {vk_f2, [](obj_debug_text_keys&) { camera_toggle(); }},
    {vk_f3, [](obj_debug_text_keys&) { new_floor(); }},
    {vk_f4, [](obj_debug_text_keys&) { toggle_help(); }},
    {vk_f6, open_debug_question_box},
    {gm::vk_escape, [](obj_debug_text_keys&) { gm::game_end(); }},
    {gm::vk_enter, [](obj_debug_text_keys& self) { debug_dump(self); }},
    {vk_f8, [](obj_debug_text_keys&) { go_to_lighting_test(); }},
};

struct help_line {
    gm::real y;
    const char* text;
};

constexpr help_line first_block[] = {
    {20, "Temporary Keys"},
    {40, "WASD to move"},
    {60, "F1 Turn on Debug Visuals"},
    {140, "F4 Toggle These Instructions"},
    {180, "Mouse Wheel Change Weapon if holding"},
};

// These heights fill the gaps left by first_block, so with both blocks on the lines form one list
// spaced 20 apart, and the level and stage lines follow at 200 and 220.
constexpr help_line second_block[] = {
    {80, "F2 Zoom View / Full View"},
    {100, "F3 Generate New Level"},
    {120, "ESC to Quit/Exit"},
    {160, "F5 Change Question / Answer"},
};

// The path-grid cell of a room coordinate: the position truncated, then divided by 32 with
// the quotient truncated toward zero.
gm::real grid_cell(gm::real room_coordinate) {
    // For example 100.7 becomes 100 and then cell 3. A coordinate of -5 gives cell 0, not -1,
    // because the quotient is cut toward zero.
    return gm::div(gm::real(static_cast<double>(room_coordinate.to_int())), 32);
}

}  // namespace

void obj_debug_text_keys::create() {
    // The help text starts hidden.
    myglobal.toggle_main_instructions = 1;
    numbertoleft = "";
    numberabove = "";
}

void obj_debug_text_keys::draw() {
    const int cam = gm::view_get_camera(0);
    // Room coordinates of the view's corner; adding them to each line's offset keeps the text
    // still on the screen while the camera moves.
    x_for_text = gm::camera_get_view_x(cam);
    y_for_text = gm::camera_get_view_y(cam);
    gm::draw_set_halign(gm::fa_center);
    gm::draw_set_colour(white);
    const auto line = [this](gm::real dy, const std::string& text) {
        gm::draw_text(x_for_text + text_centre_x, y_for_text + dy, gm::string_hash_to_newline(text));
    };
    if (myglobal.toggle_main_instructions == 0)
        for (const help_line& l : first_block) line(l.y, l.text);
    if (myglobal.debug_visuals == 1) {
        for (const help_line& l : second_block) line(l.y, l.text);
        line(200, "level = " + gm::string(myglobal.level));
        line(220, "stage = " + gm::string(myglobal.stage));
    }
    // Alignment is shared drawing state, so it is put back to left for whatever draws next. The
    // colour stays white.
    gm::draw_set_halign(gm::fa_left);
}

void obj_debug_text_keys::key_held(int vk) {
    // Acting on Alt alone and merely checking Shift keeps the pair from being handled twice in a
    // step, once for each held key.
    if (vk != gm::vk_alt || !gm::keyboard_check(gm::vk_shift)) return;
    // The button test is for a fresh press, so one click makes one elevator however long the keys
    // are held.
    if (gm::mouse_check_button_pressed(gm::mb_left))
        gm::instance_create_depth(gm::mouse_x(), gm::mouse_y(), 0, obj_index::obj_elevator_up);
    if (gm::mouse_check_button_pressed(gm::mb_right))
        gm::instance_create_depth(gm::mouse_x(), gm::mouse_y(), 0, obj_index::obj_elevator_down);
}

void obj_debug_text_keys::key_pressed(int vk) {
    for (const key_action& k : press_actions)
        if (k.vk == vk) k.act(*this);
}

void obj_debug_text_keys::mouse_event(const gm::MouseEvent& e) {
    // The button counts as held in every step it is down, so dragging the mouse blocks a trail of
    // cells.
    if (!e.global || e.kind != gm::MouseEventKind::held || e.button != gm::mb_middle) return;
    xlock1 = grid_cell(gm::mouse_x());
    ylock1 = grid_cell(gm::mouse_y());
    gm::mp_grid_add_cell(myglobal.playinglevel_grid, xlock1.to_int(), ylock1.to_int());
}

void define_obj_debug_text_keys() {
    gm::define_object<obj_debug_text_keys>({.index = obj_index::obj_debug_text_keys, .name = "obj_debug_text_keys"});
}
