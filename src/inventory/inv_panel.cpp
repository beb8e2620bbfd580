/*
 * Keeps slot instances on screen in step with slot inventories and turns mouse presses into stack
 * moves. A pressed slot raises an event on its panel, which changes the inventories through the
 * ex_inv functions. ex_inv_updated, given the touched slots, refreshes them in every panel showing
 * that inventory and then raises the panel's changed event. Slots hold copies of key, amount and
 * record number, which are only as fresh as the last refresh. The hand is an ordinary slot too:
 * entry 0 of the first mouse panel.
 */
#include "inventory/inv_panel.h"

#include <cmath>

#include "assets/sprite_index.h"
#include "inventory/slot_inventory.h"
#include "runtime/dialogs.h"
#include "runtime/ds_list.h"
#include "runtime/ds_map.h"
#include "runtime/encoding.h"
#include "runtime/input.h"
#include "runtime/number_text.h"
#include "runtime/objects.h"
#include "runtime/platform/draw_sprite.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/draw_text.h"
#include "runtime/strings.h"
#include "runtime/world.h"
#include "startup/object_indices.h"

namespace {

constexpr int black = 0;
constexpr int white = 16777215;
constexpr int slot_depth = -4;

int record_of(const gm::Value& v) { return v.is_number() ? v.as_real().to_int() : -1; }

std::string record_text(int record, const char* entry) {
    return gm::string(gm::ds_map_find_value(record, entry));
}

}  // namespace

obj_inv_slot* slot_at(const obj_inv_panel& panel, int n) {
    if (n < 0 || n >= static_cast<int>(panel.slots.size())) return nullptr;
    return gm::find<obj_inv_slot>(panel.slots[n]);
}

obj_inv_slot* held_slot() {
    obj_inv_panel* mouse = gm::first_of<obj_inv_panel>(obj_index::obj_inv_mouse);
    return mouse ? slot_at(*mouse, 0) : nullptr;
}

int held_inventory() {
    obj_inv_panel* mouse = gm::first_of<obj_inv_panel>(obj_index::obj_inv_mouse);
    return mouse ? mouse->inv : -1;
}

int inv_panel_create(int inventory, int panel_object, gm::real x, gm::real y) {
    const int id = gm::instance_create_depth(x, y, 0, panel_object);
    obj_inv_panel* panel = gm::find<obj_inv_panel>(id);
    if (!panel) return id;
    // Run as the new panel, because the change-event functions act on the calling instance. The
    // inventory and the sized array must be set before lay-out: each new slot copies inv and
    // enters itself into slots.
    gm::world().run_as(*panel, gm::self_instance(), [panel, inventory] {
        panel->inv = inventory;
        const int slots = gm::to_real(gm::ds_map_find_value(inventory, "max_size")).to_int();
        panel->slots.assign(static_cast<size_t>(std::max(slots, 0)), 0);
        panel->slots_made = true;
        panel->event_user(panel_event::lay_out);
        panel->event_user(panel_event::changed);
    });
    return id;
}

int inv_slot_create(gm::real rel_x, gm::real rel_y, int panel_id, int index) {
    obj_inv_panel* panel = gm::find<obj_inv_panel>(panel_id);
    if (!panel) return gm::noone;
    const int id = gm::instance_create_depth(panel->x + rel_x, panel->y + rel_y, 0, obj_index::obj_inv_slot);
    obj_inv_slot* slot = gm::find<obj_inv_slot>(id);
    slot->rel_x = rel_x;
    slot->rel_y = rel_y;
    slot->panel = panel_id;
    slot->inv = panel->inv;
    slot->index = index;
    slot->depth = slot_depth;
    // An index outside the array still gives a slot instance, but slot_at cannot find it, so
    // ex_inv_updated never refreshes it.
    if (index >= 0 && index < static_cast<int>(panel->slots.size())) panel->slots[index] = id;
    // Comes last, since the refresh reads the inventory and index set above.
    slot->event_user(0);
    return id;
}

bool inv_changed_event_enabled() {
    obj_inv_panel* panel = dynamic_cast<obj_inv_panel*>(gm::self_instance());
    return panel && panel->inventory_changed_callback;
}

bool inv_changed_event_enabled(bool enabled) {
    obj_inv_panel* panel = dynamic_cast<obj_inv_panel*>(gm::self_instance());
    if (!panel) return false;
    panel->inventory_changed_callback = enabled;
    return enabled;
}

void ex_inv_updated(int inventory, int slot_list) {
    gm::with<obj_inv_panel>(obj_index::obj_inv_panel, [inventory, slot_list](obj_inv_panel& panel) {
        if (panel.inv != inventory) return;
        const int n = gm::ds_list_size(slot_list);
        for (int i = 0; i < n; ++i) {
            const int index = gm::to_real(gm::ds_list_find_value(slot_list, i)).to_int();
            if (obj_inv_slot* slot = slot_at(panel, index)) slot->event_user(0);
        }
        // Switching the event off silences only this call; the slots above are refreshed
        // regardless, and before it, so the handler sees the new contents.
        if (inv_changed_event_enabled()) panel.event_user(panel_event::changed);
    });
}

// ---- The base panel.

void obj_inv_panel::create() {
    inv = -1;
    slots.clear();
    slots_made = false;
    inventory_changed_callback = true;
}

void obj_inv_panel::room_end() { event_user(panel_event::going_away); }

void obj_inv_panel::destroy() {
    // Raised while the slots still exist, so that a handler can use them.
    event_user(panel_event::going_away);
    if (!slots_made) return;
    // By instance only: an element no lay-out filled holds 0, which as a target is an object.
    for (int slot : slots)
        if (gm::Instance* s = gm::find<gm::Instance>(slot)) gm::with(s->id, [](gm::Instance& i) { i.instance_destroy(); });
}

void obj_inv_panel::user_event(int n, gm::Instance* other) {
    if (!other) return;
    if (n == panel_event::left_press) left_press(*other);
    else if (n == panel_event::right_press) right_press(*other);
}

// Control adds one of the pressed item to this inventory and Shift names it. A plain press
// exchanges the stacks when the keys differ and otherwise pours the hand into the slot. An empty
// slot has an empty key, so picking up or putting down a whole stack is an exchange as well.
void obj_inv_panel::left_press(gm::Instance& pressed) {
    auto* s = dynamic_cast<obj_inv_slot*>(&pressed);
    obj_inv_slot* m = held_slot();
    if (!s || !m) return;
    if (gm::keyboard_check(gm::vk_control)) {
        ex_inv_add(inv, s->item, 1);
        return;
    }
    if (gm::keyboard_check(gm::vk_shift)) {
        if (s->item < 0) return;
        const std::string fallback = "unique " + record_text(s->item, "name");
        std::string name = gm::get_string("Name your unique item", fallback);
        if (name.empty()) name = fallback;
        // Built from the base key, so naming an item again replaces the old suffix instead of
        // adding another. The same name on the same base gives the same key, and such stacks are
        // then merged, not exchanged.
        const std::string new_key = record_text(s->item, "base_key") + "_" + gm::md5_string_unicode(name);
        // The slot holds its private copy by now, so the name goes into that copy.
        if (ex_inv_item_set_unique(inv, s->index, new_key)) gm::ds_map_set(s->item, "name", name);
        return;
    }
    if (s->key != m->key) {
        ex_inv_switch(inv, s->index, m->inv, m->index);
        return;
    }
    const gm::real added = ex_inv_add_slot(inv, m->item, m->amount, s->index);
    // Only what the slot accepted leaves the hand: if 2 of 5 fit, 3 stay.
    ex_inv_remove_slot(m->inv, added, 0);
}

// Puts one item into a slot that is empty or has the hand's key, or takes half a stack into an
// empty hand; between two different items nothing happens.
void obj_inv_panel::right_press(gm::Instance& pressed) {
    auto* s = dynamic_cast<obj_inv_slot*>(&pressed);
    obj_inv_slot* m = held_slot();
    if (!s || !m) return;
    if (s->key == m->key || s->item < 0) {
        const gm::real added = ex_inv_add_slot(inv, m->item, 1, s->index);
        ex_inv_remove_slot(m->inv, added, 0);
    } else if (m->item < 0 && s->item >= 0) {
        // Rounded up, so 5 splits into 3 taken and 2 left, and a single item can be taken.
        const gm::real half = std::ceil((s->amount / 2).value());
        // The hand is filled first, while the slot still names the record.
        ex_inv_add_slot(m->inv, s->item, half, 0);
        ex_inv_remove_slot(inv, half, s->index);
    }
}

// ---- The slot.

void obj_inv_slot::create() {
    item = -1;
    key.clear();
    amount = 0;
    rel_x = rel_y = 0;
    panel = inv = index = -1;
    sprite_index = spr::spr_inv_slot_empty;
    image_speed = 0;
    image_index = 0;
}

void obj_inv_slot::user_event(int n, gm::Instance*) {
    if (n == 0) refresh();
}

void obj_inv_slot::refresh() {
    const int current = record_of(ex_inv_get_item(inv, index));
    if (current < 0) {
        if (item >= 0) {
            item = -1;
            amount = 0;
            sprite_index = spr::spr_inv_slot_empty;
            image_index = 0;
        }
    } else if (current != item) {
        item = current;
        amount = gm::to_real(ex_inv_get_amount(inv, index));
        sprite_index = gm::asset_get_index(record_text(item, "sprite"));
        image_index = gm::to_real(gm::ds_map_find_value(item, "image"));
    } else {
        const gm::real now = gm::to_real(ex_inv_get_amount(inv, index));
        if (amount != now) amount = now;
    }
    // Read on every refresh, so a key changed inside the same record is noticed too.
    key = item < 0 ? std::string() : record_text(item, "key");
    if (gm::Instance* owner = gm::find<gm::Instance>(panel)) owner->event_user(panel_event::slot_refreshed);
}

void obj_inv_slot::end_step() {
    if (gm::Instance* owner = gm::find<gm::Instance>(panel)) {
        // Worked out from the panel each step, so moving the panel is enough to move its slots.
        x = owner->x + rel_x;
        y = owner->y + rel_y;
    }
}

void obj_inv_slot::mouse_event(const gm::MouseEvent& e) {
    // Global presses are ignored, as they are not tied to the slot under the pointer.
    if (e.global || e.kind != gm::MouseEventKind::pressed) return;
    gm::Instance* owner = gm::find<gm::Instance>(panel);
    if (!owner) return;
    if (e.button == gm::mb_left) owner->event_user(panel_event::left_press);
    else if (e.button == gm::mb_right) owner->event_user(panel_event::right_press);
}

void obj_inv_slot::draw_end() {
    if (item < 0) return;
    gm::draw_self();
    if (amount > 1) {
        gm::draw_set_font(0);
        gm::draw_set_valign(gm::fa_middle);
        gm::draw_set_halign(gm::fa_center);
        const std::string text = gm::string_hash_to_newline(gm::string(amount));
        // The black copy is drawn first, one pixel right and down, so the white digits lie over it
        // as over a shadow.
        gm::draw_set_colour(black);
        gm::draw_text(x + 17, y + 17, text);
        gm::draw_set_colour(white);
        gm::draw_text(x + 16, y + 16, text);
    }
}
