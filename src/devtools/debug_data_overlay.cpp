/*
 * Builds a list of debug lines, draws it on screen when debug_on is 1, and can print two global
 * lists as debug messages. displayDebugData rewinds the cursor dd, lets used_debug_variables fill
 * debug_data through add_line, then draws the entries. Text, cursor and drawing position live in
 * the caller's debug_overlay_vars, while the values shown come from the global stores.
 */
#include "devtools/debug_data_overlay.h"

#include "runtime/console.h"
#include "runtime/ds_list.h"
#include "runtime/number_text.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/draw_text.h"
#include "runtime/strings.h"
#include "startup/global_store.h"
#include "startup/myglobal_store.h"

namespace {

constexpr int white = 16777215;
constexpr int overlay_font = 0;

void add_line(debug_overlay_vars& self, const std::string& text) {
    // dd is the row to write next and must not be negative. Rows are overwritten in place, and the
    // vector grows only when dd reaches its end.
    const size_t at = static_cast<size_t>(self.dd.to_int());
    if (self.debug_data.size() <= at) self.debug_data.resize(at + 1);
    self.debug_data[at] = text;
    self.dd += 1;
}

// Slots the scan never reached read as 0.
gm::real pad_slot(size_t slot) {
    const std::vector<gm::real>& active = myglobal.gamepadsactive;
    return slot < active.size() ? active[slot] : gm::real(0);
}

// A row outside the table has no name: the line shows the row number instead.
std::string selected_weapon_name() {
    const gm::real row = myglobal.weapon_using;
    const std::vector<weapon_row>& table = myglobal.weaponArray;
    // The sign is tested before the cast, since a negative value would not survive it; a fraction
    // is cut, so 2.7 picks row 2.
    if (row >= 0 && static_cast<size_t>(row.v) < table.size()) return table[static_cast<size_t>(row.v)].col_name;
    return "row " + gm::string(row);
}

}  // namespace

int used_debug_variables(debug_overlay_vars& self) {
    const myglobal_store& mg = myglobal;
    add_line(self, "Low FPS :- " + gm::string(mg.slower_lowfps));
    add_line(self, "Real FPS :- " + gm::string(mg.slower_realfps));
    add_line(self, "High FPS :- " + gm::string(mg.slower_maxfps));
    add_line(self, "");
    add_line(self, "Using :- " + selected_weapon_name());
    add_line(self, "");
    for (size_t slot = 0; slot < 4; ++slot)
        add_line(self, "global.gamepadsactive[" + std::to_string(slot) + "]=" + gm::string(pad_slot(slot)));
    add_line(self, "");
    add_line(self, "global.gamepad_number=" + gm::string(mg.gamepad_number));
    add_line(self, "");
    // mg is a reference, so the two flags below are read as these calls leave them.
    gamepadInput(self);
    changeGamePadwithEFkey();
    if (mg.usingjoystick == 1) add_line(self, "Using Joystick");
    if (mg.usingkeyboard == 1) add_line(self, "Using Keyboard");
    return 0;
}

int displayDebugData(debug_overlay_vars& self) {
    self.dd = 0;
    // Runs even with debug_on off; if it moved into the branch below, gamepadInput and
    // changeGamePadwithEFkey would no longer be called from here in that case.
    used_debug_variables(self);
    self.disp_debug = static_cast<double>(self.debug_data.size());
    gm::draw_set_colour(white);
    gm::draw_set_font(overlay_font);
    if (global.debug_on == 1) {
        self.y_spacing = 12;
        self.x_pos = 156;
        self.y_pos = 180;
        for (int i = 0; i < self.disp_debug.to_int(); ++i) {
            gm::draw_text(self.x_pos, self.y_pos, gm::string_hash_to_newline(self.debug_data[static_cast<size_t>(i)]));
            self.y_pos += self.y_spacing;
        }
    }
    return 0;
}

int output_dslist_to_debug(debug_overlay_vars& self) {
    // Both lists are read at the same index but only custom_id sets the length, so they must run
    // in parallel.
    self.idlist = gm::ds_list_size(global.custom_id);
    for (int i = 0; i < 10; ++i) gm::show_debug_message(" ");
    for (self.idlistcounter = 0; self.idlistcounter < self.idlist; self.idlistcounter += 1) {
        const int at = self.idlistcounter.to_int();
        gm::show_debug_message(gm::string(gm::ds_list_find_value(global.custom_id, at)) + " " +
                               gm::string(gm::ds_list_find_value(global.custom_id_used, at)));
    }
    for (int i = 0; i < 5; ++i) gm::show_debug_message(" ");
    return 0;
}

int get_path_to_player() { return 0; }
int unused_debug_variables() { return 0; }
int pause_instructions() { return 0; }
int INSTRUCTIONS() { return 0; }
