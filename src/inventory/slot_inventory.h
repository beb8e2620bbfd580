#pragma once
// The slot inventory: a map with "max_size" (slots), "size" (occupied slots) and "items", a
// grid of 5 columns by one row per slot (index, key, amount, base key, record). A slot holds
// one stack of one item record; a unique item's record is a private copy the slot owns.
//
// An item argument is a record handle (a number; matched by the record's own key) or a key
// (a text; matched by base key, so a database key also finds the unique items made from it).
// Every call that changes slots ends with one change notice (ex_inv_updated) listing the
// changed slots in the order they changed; a call that changes nothing sends none.

#include "runtime/value.h"

namespace slot_column {
inline constexpr int slot_index = 0;
inline constexpr int key = 1;
inline constexpr int amount = 2;
inline constexpr int base_key = 3;
inline constexpr int item_record = 4;
}  // namespace slot_column

// A new inventory of that many empty slots; the caller owns it and frees it with ex_inv_destroy.
int ex_inv_create(int slots);
// Frees the inventory, its grid and the private records of its unique items.
void ex_inv_destroy(int inventory);

// Adds amount of the item: first topping up stacks of it (never for a stack size of 1), then
// into empty slots from the lowest. Returns how many were added; the rest is not kept.
gm::real ex_inv_add(int inventory, const gm::Value& item, gm::real amount);
// Into one slot: an empty slot takes up to a stack, a stack of the same key is topped up.
// Returns how many were placed.
gm::real ex_inv_add_slot(int inventory, const gm::Value& item, gm::real amount, int slot);
// The total amount held of the item.
gm::real ex_inv_count(int inventory, const gm::Value& item);
// A slot holding the item, or -1: mode 0 the lowest, 1 the highest, 2 the smallest stack,
// 3 the largest; any other mode gives 0 when the item is held.
int ex_inv_find(int inventory, const gm::Value& item, int mode);
// The slot's record (-1 when empty), amount and key; undefined for a slot outside the grid.
gm::Value ex_inv_get_item(int inventory, int slot);
gm::Value ex_inv_get_amount(int inventory, int slot);
gm::Value ex_inv_get_key(int inventory, int slot);
// Gives the slot's item a private record under new_key; false for an empty slot.
bool ex_inv_item_set_unique(int inventory, int slot, const std::string& new_key);

// Takes amount (below 0: all held) of the item from the lowest slots first; returns how many.
gm::real ex_inv_remove(int inventory, const gm::Value& item, gm::real amount);
// Takes amount (below 0: the whole stack) from one slot; returns how many.
gm::real ex_inv_remove_slot(int inventory, gm::real amount, int slot);
// Overwrites one slot with up to a stack of the item, or clears it for no item; returns how
// many were placed.
gm::real ex_inv_set_slot(int inventory, const gm::Value& item, gm::real amount, int slot);
// Reorders the slots by key (empty slots first when ascending) and notifies every slot.
void ex_inv_sort(int inventory, bool ascending);
// Exchanges two slots, of one inventory or of two.
void ex_inv_switch(int inventory_a, int slot_a, int inventory_b, int slot_b);
// Tells every panel showing the inventory which slots changed (a list of slot indices the
// caller owns): each slot refreshes, then the panel hears of it while it wants to.
void ex_inv_updated(int inventory, int slot_list);

// The inventory's slot grid.
int slot_grid_of(int inventory);
