/*
 * Turns the selected weapon's row into lines of text and draws them on the GUI layer. The lines
 * are built anew from the global store at each draw, so a change of weapon or ammunition shows at
 * once without any notice to the panel.
 */
#include "frontend/obj_weapon_info.h"

#include "runtime/console.h"
#include "runtime/number_text.h"
#include "runtime/objects.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/draw_text.h"
#include "runtime/strings.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace {

constexpr int white = 16777215;
constexpr gm::real infinite_ammo = -1;

// The pointer leads into the store's own array, so use it at once and do not keep it across
// changes to that array.
const weapon_row* selected_row() {
    const gm::real row = myglobal.weapon_using;
    // Negative means no selection; it must be caught before the cast, as a negative number has no
    // valid unsigned form.
    if (row < 0) return nullptr;
    const auto index = static_cast<size_t>(row.v);
    if (index >= myglobal.weaponArray.size()) {
        gm::show_debug_message("weapon panel: no weapon row " + gm::string(row));
        return nullptr;
    }
    return &myglobal.weaponArray[index];
}

}  // namespace

std::vector<std::string> weapon_panel_lines() {
    if (myglobal.weapon_collected != 1) return {};
    const weapon_row* row = selected_row();
    if (!row) return {};
    return {"Carrying :- " + row->col_name, "Power :- " + gm::string(row->col_damage),
            row->col_ammo != infinite_ammo ? "Ammo :- " + gm::string(row->col_ammo)
                                           : "Ammo :- Infinite [Debug]"};
}

// Font, alignment and alpha are whatever the drawing before left; the colour stays white.
void obj_weapon_info::draw_gui() {
    if (myglobal.weapon_collected != 1) return;
    gm::draw_set_colour(white);
    // The three lines land at y 10, 30 and 50.
    gm::real y = 10;
    for (const std::string& line : weapon_panel_lines()) {
        gm::draw_text(10, y, gm::string_hash_to_newline(line));
        y += 20;
    }
}

void define_weapon_info() {
    gm::define_object<obj_weapon_info>({.index = obj_index::obj_weapon_info, .name = "obj_weapon_info"});
}
