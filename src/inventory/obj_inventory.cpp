/*
 * Keeps item ids in numbered cells of an obj_inventory instance, where 0 marks an empty cell, and
 * provides the functions that add, find, remove and drop items. Adding and removing go through
 * for_each_cell, which looks up the instance on each call and visits nothing when there is none.
 * The object's step and drawing are passed to the strip functions, which call back through
 * inventory_strip_actions. Item ids also serve directly as indices into the text and sprite
 * tables.
 */
#include "inventory/obj_inventory.h"

#include "assets/sprite_index.h"
#include "inventory/inventory_demo_room.h"
#include "inventory/inventory_strip.h"
#include "inventory/obj_ground_item.h"
#include "runtime/dialogs.h"
#include "runtime/input.h"
#include "runtime/objects.h"
#include "runtime/world.h"
#include "startup/object_indices.h"

namespace {

obj_inventory* the_inventory() { return gm::first_of<obj_inventory>(obj_index::obj_inventory); }

// The cells 1..total_slots of the inventory, or none without one.
int last_cell(const obj_inventory* inv) {
    if (!inv) return 0;
    const int slots = inv->total_slots.to_int();
    // Element 0 of the vector is no cell, so 31 elements hold cells 1 to 30. Taking the smaller
    // bound keeps the walk inside the vector: total_slots 30 with only 20 elements ends at cell
    // 19.
    return slots < static_cast<int>(inv->inv.size()) ? slots : static_cast<int>(inv->inv.size()) - 1;
}

// The callback returns true to go on and false to stop. It gets the cell by reference, so writing
// to it changes the inventory.
template <class F>
void for_each_cell(F&& fn) {
    obj_inventory* inv = the_inventory();
    for (int cell = 1; cell <= last_cell(inv); ++cell)
        if (!fn(inv->inv[static_cast<size_t>(cell)], cell)) return;
}

// Writes item_id into the first count empty cells, lowest first; returns the copies that
// found no cell.
gm::real fill_empty_cells(gm::real item_id, gm::real count) {
    // With count 3 and two empty cells, both are filled and 1 is returned. A count of 0 or less
    // comes back unchanged, which is why callers test against 0 by order and not by equality.
    gm::real left = count;
    for_each_cell([&](gm::real& cell, int) {
        if (left <= 0) return false;
        if (cell == 0) {
            cell = item_id;
            left -= 1;
        }
        return true;
    });
    return left;
}

// The key hints, by item id.
struct key_hint {
    int item_id;
    const char* message;
};
constexpr key_hint key_hints[] = {
    {101, "This Key Will Unlock Red Doors"},
    {102, "This Key Will Unlock Blue Doors"},
    {103, "This Key Will Unlock Green Doors"},
    {104, "This Key Will Unlock Yellow Doors"},
};

// Built once and shared. The callbacks look up the inventory when they run and hold no pointer to
// it, so they stay valid when one instance is replaced by another.
const strip_actions& inventory_strip_actions() {
    static const strip_actions actions{
        [](gm::real item_id) { inv_drop_item(item_id); },
        [] { if (obj_inventory* inv = the_inventory()) inv_item_action_left(*inv); },
        [] { if (obj_inventory* inv = the_inventory()) inv_item_action_right(*inv); },
    };
    return actions;
}

// Grows the table to reach the index and fills the gap with default values: writing id 206 to an
// empty table makes 207 elements. A negative index is ignored.
template <class T>
void set_at(std::vector<T>& table, int index, T value) {
    if (index < 0) return;
    if (table.size() <= static_cast<size_t>(index)) table.resize(static_cast<size_t>(index) + 1);
    table[static_cast<size_t>(index)] = std::move(value);
}

}  // namespace

const std::vector<inventory_item>& inventory_item_table() {
    static const std::vector<inventory_item> items = {
        {0, "", spr::spr_item_none},
        {101, "Red Key", spr::spr_item_red_key},
        {102, "Blue Key", spr::spr_item_blue_key},
        {103, "Green Key", spr::spr_item_green_key},
        {104, "Yellow Key", spr::spr_item_yellow_key},
        {201, "Pistol", spr::spr_item_pistol},
        {202, "RPG", spr::spr_item_rpg},
        {203, "FlameThrower", spr::spr_item_flamethrower},
        {204, "FrostThrower", spr::spr_item_frostthrower},
        {205, "TimedBomb", spr::spr_item_timedbomb},
        {206, "Chucker", spr::spr_item_chucker},
    };
    return items;
}

void inventory_globals(obj_inventory& self) {
    self.total_slots = 30;
    self.slots_in_row = 30;
    self.slot_size = 32;
    // The position is counted in slots, so slot_size has to be set first: x is 32 * 1 = 32 and y
    // is 32 * 23 = 736.
    self.inventory_x = self.slot_size * 1;
    self.inventory_y = self.slot_size * 23;
    self.slot_sprite = spr::spr_inventory_slot;
    self.slot_selected = spr::spr_inventory_slot_selected;
    for (const inventory_item& item : inventory_item_table())
        inv_create_item(self, item.item_id, item.sprite, item.name);
}

void inv_create_item(obj_inventory& self, int item_id, int sprite, const std::string& name) {
    set_at(self.text, item_id, name);
    set_at(self.sprite, item_id, gm::real(sprite));
}

void obj_inventory::create() {
    inventory_globals(*this);
    row = column = selected = 0;
    // The strip counts slots_in_row + 1 cells to a row, so the 30 from inventory_globals is stored
    // as 29; 30 cells then make ceil(30 / 30) = 1 row.
    slots_in_row = slots_in_row - 1;
    hold = select1 = select2 = selectid1 = selectid2 = 0;
    for (int cell = 1; cell <= total_slots.to_int(); ++cell) set_cell(cell, 0);
}

void obj_inventory::step() { inventory_strip_step(*this, inventory_strip_actions()); }

void obj_inventory::draw_gui() { inventory_strip_draw_gui(*this); }

void obj_inventory::key_pressed(int vk) {
    if (vk == 'Q') inventory_strip_key_q(*this, inventory_strip_actions());
    if (vk == vk_inventory_demo) leave_floor_for_inventory_demo(*this);
    gm::Instance::key_pressed(vk);
}

void obj_inventory::room_start() { restore_cells_after_inventory_demo(*this); }

// Cells are filled first and each copy left over becomes its own ground item: 5 copies with 3
// empty cells put 2 on the ground.
void inv_add_or_drop(gm::real item_id, gm::real count) {
    for (gm::real left = fill_empty_cells(item_id, count); left > 0; left -= 1) inv_drop_item(item_id);
}

void inv_drop_item(gm::real item_id) {
    const obj_inventory* inv = the_inventory();
    // Uses the pointer's room position, unlike the strip, which reads it on the GUI layer. Without
    // an inventory the slot size falls back to 32, the value inventory_globals sets.
    drop_ground_item(item_id, gm::mouse_x(), gm::mouse_y(), inv ? inv->slot_size : gm::real(32));
}

// An id without an entry in key_hints, such as 201 or an empty cell's 0, shows no message.
void inv_item_action_left(const array_inventory_cells& self) {
    for (const key_hint& hint : key_hints)
        if (self.item == hint.item_id) gm::show_message(hint.message);
}

void inv_item_action_right(const array_inventory_cells& self) { inv_item_action_left(self); }

// False means that not every copy found a cell; those that did stay in the inventory.
bool inv_add_item(gm::real item_id, gm::real count) { return fill_empty_cells(item_id, count) <= 0; }

gm::real inv_check_if_in(gm::real item_id) { return inv_get_first_slot_of(item_id) > 0 ? 1 : 0; }

// Returns 0 when nothing matches, which no cell number can be, since cells start at 1. Asking for
// item 0 finds the first empty cell.
gm::real inv_get_first_slot_of(gm::real item_id) {
    int found = 0;
    for_each_cell([&](gm::real& cell, int n) {
        if (cell == item_id) found = n;
        return found == 0;
    });
    return found;
}

// Empties only the lowest matching cell; the later cells keep their places and do not move up.
void inv_remove_item(gm::real item_id) {
    for_each_cell([&](gm::real& cell, int) {
        if (cell != item_id) return true;
        cell = 0;
        return false;
    });
}

void inv_remove_item_all(gm::real item_id) {
    for_each_cell([&](gm::real& cell, int) {
        if (cell == item_id) cell = 0;
        // Goes on after a match too, so that every copy is reached.
        return true;
    });
}

gm::real inv_check_slot_for(gm::real cell, gm::real item_id) {
    const obj_inventory* inv = the_inventory();
    const int n = cell.to_int();
    // Tests against the vector's size because the cell number comes from the caller; a number
    // outside it, or no inventory, answers 0.
    if (!inv || n < 0 || n >= static_cast<int>(inv->inv.size())) return 0;
    return inv->inv[static_cast<size_t>(n)] == item_id ? 1 : 0;
}

void define_obj_inventory() {
    gm::define_object<obj_inventory>({.index = obj_index::obj_inventory, .name = "obj_inventory"});
}
