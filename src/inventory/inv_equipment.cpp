/*
 * Restricts what may be put on and sums up the protection worn. Two tables drive it: one gives
 * each slot its inventory index and offset, the other the sort of item it accepts. A press reaches
 * the base panel's stack moving only after inv_equipment_allowed has compared the hand's item with
 * the pressed slot. Each inventory change recounts the figure that draw prints.
 */
#include "inventory/inv_equipment.h"

#include "inventory/inv_basic_panels.h"
#include "runtime/ds_map.h"
#include "runtime/number_text.h"
#include "runtime/platform/colour.h"
#include "runtime/platform/draw_sprite.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/draw_text.h"
#include "runtime/strings.h"

namespace {

struct equipment_place {
    // A pointer to member, so that one loop can fill the panel's named slot fields.
    int obj_inv_equipment::*slot;
    int index;
    gm::real rel_x, rel_y;
};

// In lay-out order.
constexpr equipment_place places[] = {
    {&obj_inv_equipment::helmet_slot, 0, 72, 24},
    {&obj_inv_equipment::body_slot, 1, 72, 96},
    {&obj_inv_equipment::left_hand_slot, 2, 24, 120},
    {&obj_inv_equipment::right_hand_slot, 3, 120, 120},
    {&obj_inv_equipment::feet_slot, 4, 72, 192},
};

enum class fits { helmet, cuirass, boots, hand };

struct equipment_rule {
    int obj_inv_equipment::*slot;
    fits rule;
};

// Tested in this order; the first slot that is the pressed one decides.
constexpr equipment_rule rules[] = {
    {&obj_inv_equipment::helmet_slot, fits::helmet},
    {&obj_inv_equipment::body_slot, fits::cuirass},
    {&obj_inv_equipment::feet_slot, fits::boots},
    {&obj_inv_equipment::left_hand_slot, fits::hand},
    {&obj_inv_equipment::right_hand_slot, fits::hand},
};

bool armour_of(int record, const std::string& kind, const char* category) {
    return kind == "armor" && gm::ds_map_find_value(record, "category") == gm::Value(category);
}

bool held_fits(int record, fits rule) {
    // An empty hand fits everywhere, which is what lets equipment be taken off.
    if (record < 0) return true;
    const std::string kind = item_kind(gm::ds_map_find_value(record, "key").as_string());
    switch (rule) {
    case fits::helmet: return armour_of(record, kind, "helmet");
    case fits::cuirass: return armour_of(record, kind, "cuirass");
    case fits::boots: return armour_of(record, kind, "boots");
    // Both hands share this rule, so two weapons or two shields can be held at once.
    case fits::hand: return armour_of(record, kind, "shield") || kind == "weapon";
    }
    return false;
}

}  // namespace

// string_pos counts from 1: in "armor_x" the underscore is at 6, so 5 characters are copied and
// the kind is "armor". A suffix added after a later underscore does not alter it.
std::string item_kind(const std::string& key) { return gm::string_copy(key, 1, gm::string_pos("_", key) - 1); }

bool inv_equipment_allowed(const obj_inv_equipment& panel, int slot) {
    const obj_inv_slot* hand = held_slot();
    const int held = hand ? hand->item : -1;
    // A slot that is none of the five fields falls through the loop and is refused, whatever the
    // hand holds.
    for (const equipment_rule& r : rules)
        if (slot == panel.*(r.slot)) return held_fits(held, r.rule);
    return false;
}

void obj_inv_equipment::create() {
    obj_inv_panel::create();
    armor_rating = 0;
    text_color = gm::make_colour_rgb(67, 50, 33);
}

void obj_inv_equipment::end_step() { place_by_view_centre(*this, equipment_shift_right); }

void obj_inv_equipment::user_event(int n, gm::Instance* other) {
    switch (n) {
    case panel_event::lay_out:
        for (const equipment_place& p : places) this->*(p.slot) = inv_slot_create(p.rel_x, p.rel_y, id, p.index);
        return;
    case panel_event::changed:
        obj_inv_panel::user_event(n, other);
        // Counted anew from zero, so swaps and removals need no bookkeeping. ex_inv_updated
        // refreshes the slots before it raises this event, so their records are current.
        armor_rating = 0;
        for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
            const obj_inv_slot* slot = slot_at(*this, i);
            if (slot && slot->item >= 0 && gm::ds_map_key_exists(slot->item, "defense"))
                armor_rating += gm::to_real(gm::ds_map_find_value(slot->item, "defense"));
        }
        return;
    case panel_event::left_press:
    case panel_event::right_press:
        if (other && inv_equipment_allowed(*this, other->id)) obj_inv_panel::user_event(n, other);
        return;
    default:
        obj_inv_panel::user_event(n, other);
    }
}

void obj_inv_equipment::draw() {
    gm::draw_self();
    gm::draw_set_font(0);
    gm::draw_set_colour(text_color);
    gm::draw_set_valign(gm::fa_top);
    gm::draw_set_halign(gm::fa_left);
    gm::draw_text(x - 16, y + 240, gm::string_hash_to_newline("Armor: " + gm::string(armor_rating)));
}
