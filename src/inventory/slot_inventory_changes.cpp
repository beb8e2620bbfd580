// Removing, overwriting, sorting and exchanging slots.
#include <algorithm>

#include "inventory/item_database.h"
#include "inventory/slot_inventory.h"
#include "inventory/slot_inventory_slots.h"
#include "runtime/ds_grid.h"
#include "runtime/ds_map.h"
#include "runtime/number_text.h"

using namespace slot_detail;

// The rows are matched afresh on each pass: an emptied row no longer carries the key, so the next
// lowest slot comes to the front. With 3 in slot 1 and 5 in slot 4, removing 6 clears slot 1,
// leaves 2 in slot 4 and returns 6; removing 10 clears both and returns 8.
gm::real ex_inv_remove(int inventory, const gm::Value& item, gm::real amount) {
    const item_ref ref = resolve(item, false);
    if (amount < 0) amount = ex_inv_count(inventory, item);
    if (amount == 0 || ref.key.empty()) return 0;
    const int grid = slot_grid_of(inventory);
    gm::real left = amount;
    std::vector<int> changed;
    while (left > 0) {
        const std::vector<int> rows = matching_rows(grid, ref.match_column, ref.key);
        if (rows.empty()) break;
        const int row = rows.front();
        const gm::real held = slot_amount(grid, row);
        const gm::real taken = std::min(held, left);
        gm::ds_grid_set(grid, slot_column::amount, row, held - taken);
        if (held - taken == 0) {
            // ref.key is a copy, so the loop can go on even when this frees the very record that
            // was passed as item.
            empty_slot(grid, row);
            change_size(inventory, -1);
        }
        changed.push_back(row);
        left -= taken;
    }
    notify(inventory, changed);
    return amount - left;
}

gm::real ex_inv_remove_slot(int inventory, gm::real amount, int slot) {
    if (amount == 0) return 0;
    const int grid = slot_grid_of(inventory);
    const gm::real held = slot_amount(grid, slot);
    // A negative amount becomes the whole stack before the minimum is taken, so taken does not
    // turn negative.
    if (amount < 0) amount = held;
    if (slot_record(grid, slot) < 0) return 0;
    const gm::real taken = std::min(amount, held);
    gm::ds_grid_set(grid, slot_column::amount, slot, held - taken);
    if (held - taken == 0) {
        empty_slot(grid, slot);
        change_size(inventory, -1);
    }
    if (taken > 0) notify(inventory, {slot});
    return taken;
}

gm::real ex_inv_set_slot(int inventory, const gm::Value& item, gm::real amount, int slot) {
    const item_ref ref = resolve(item, true);
    const int grid = slot_grid_of(inventory);
    const int old = slot_record(grid, slot);
    gm::real placed = 0;
    bool changed = false;
    if (ref.record < 0) {
        // Clearing an occupied slot lowers the count and notifies; clearing an empty one does
        // neither.
        if (old >= 0) {
            change_size(inventory, -1);
            changed = true;
        }
        empty_slot(grid, slot);
    } else {
        placed = std::min(stack_limit(ref.record), amount);
        // The new record (a fresh copy of a unique one) is in place before the old one goes,
        // so writing a slot's own unique record back into it is safe.
        fill_slot(grid, slot, ref.record, ref.key, placed);
        // Only a slot that was empty raises the count; replacing one stack with another leaves it
        // alone.
        if (old < 0) change_size(inventory, 1);
        else if (record_is_unique(old)) gm::ds_map_destroy(old);
        changed = true;
    }
    if (changed) notify(inventory, {slot});
    return placed;
}

void ex_inv_sort(int inventory, bool ascending) {
    const int grid = slot_grid_of(inventory);
    // Whole rows move, so each stack keeps its amount and record. The old indices move along and
    // are renumbered below, because ex_inv_find relies on them to restore the row order.
    gm::ds_grid_sort(grid, slot_column::key, ascending);
    const int slots = gm::to_real(gm::ds_map_find_value(inventory, "max_size")).to_int();
    std::vector<int> all;
    for (int row = 0; row < slots; ++row) {
        gm::ds_grid_set(grid, slot_column::slot_index, row, row);
        all.push_back(row);
    }
    notify(inventory, all);
}

// Both slots are read before the first write replaces slot a. Moving a stack into an empty slot b
// clears a and lowers its count, then fills b and raises its count, so within one inventory the
// count ends where it began.
void ex_inv_switch(int inventory_a, int slot_a, int inventory_b, int slot_b) {
    const int grid_a = slot_grid_of(inventory_a);
    const int grid_b = slot_grid_of(inventory_b);
    int record_a = slot_record(grid_a, slot_a);
    const gm::real amount_a = slot_amount(grid_a, slot_a);
    const int record_b = slot_record(grid_b, slot_b);
    const gm::real amount_b = slot_amount(grid_b, slot_b);
    // The first overwrite frees slot a's unique record, so carry a copy of it across.
    const int carried = record_is_unique(record_a) ? ds_map_dup(record_a) : -1;
    if (carried >= 0) record_a = carried;
    ex_inv_set_slot(inventory_a, record_b, amount_b, slot_a);
    ex_inv_set_slot(inventory_b, record_a, amount_a, slot_b);
    // ex_inv_set_slot gave slot b a duplicate of its own, so the carried copy is freed here.
    if (carried >= 0) gm::ds_map_destroy(carried);
}
