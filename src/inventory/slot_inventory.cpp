/*
 * Keeps stacks of items in a grid with one row per slot, held by a map that also counts the
 * occupied rows. Adding resolves the item argument to a record and key, changes rows through the
 * slot_detail helpers, adjusts the count and then notifies once. Ordinary records are shared
 * handles; a unique record belongs to its slot, so it is copied in and freed on the way out. Row
 * number and slot index must agree whenever a call returns.
 */
#include "inventory/slot_inventory.h"

#include <algorithm>

#include "inventory/item_database.h"
#include "inventory/slot_inventory_slots.h"
#include "runtime/ds_grid.h"
#include "runtime/ds_list.h"
#include "runtime/ds_map.h"
#include "runtime/number_text.h"
#include "startup/global_store.h"

namespace slot_detail {

// A number leads to the record's own key, so it tells a unique item from its base item; a text is
// compared with the base key and finds both. A key the database lacks can still be counted or
// found, but with needs_record it ends as record -1 with no key.
item_ref resolve(const gm::Value& item, bool needs_record) {
    item_ref ref;
    if (item.is_number()) {
        ref.record = item.as_real().to_int();
        if (ref.record >= 0) ref.key = record_key(ref.record);
        ref.match_column = slot_column::key;
        return ref;
    }
    ref.key = item.as_string();
    ref.match_column = slot_column::base_key;
    if (!ref.key.empty()) {
        const gm::Value found = ex_db_get(global, ref.key);
        ref.record = found.is_number() ? found.as_real().to_int() : -1;
    }
    if (needs_record && ref.record < 0) ref.key.clear();
    return ref;
}

int slot_record(int grid, int slot) {
    const gm::Value v = gm::ds_grid_get(grid, slot_column::item_record, slot);
    return v.is_number() ? v.as_real().to_int() : -1;
}

gm::real slot_amount(int grid, int slot) {
    const gm::Value v = gm::ds_grid_get(grid, slot_column::amount, slot);
    return v.is_number() ? v.as_real() : gm::real(0);
}

gm::real stack_limit(int record) {
    const gm::Value v = gm::ds_map_find_value(record, "stack_size");
    const gm::real size = v.is_number() ? v.as_real() : gm::real(1);
    return size < 1 ? gm::real(1) : size;
}

// The -1 of an empty slot is turned away before the map lookup, so callers can pass slot_record's
// result unchecked.
bool record_is_unique(int record) {
    if (record < 0) return false;
    const gm::Value v = gm::ds_map_find_value(record, "unique");
    return v.is_number() && static_cast<bool>(v.as_real());
}

std::string record_key(int record) { return gm::ds_map_find_value(record, "key").as_string(); }

// Rows come out ascending, which is why callers take front() as the lowest slot.
std::vector<int> matching_rows(int grid, int column, const std::string& key) {
    std::vector<int> rows;
    const int height = gm::ds_grid_height(grid);
    for (int row = 0; row < height; ++row) {
        const gm::Value v = gm::ds_grid_get(grid, column, row);
        if (v.is_string() && v.as_string() == key) rows.push_back(row);
    }
    return rows;
}

// Neither the slot's old record nor the occupied count is handled here; both are left to the
// caller. A unique record is duplicated, so the handle passed in still belongs to whoever owned
// it.
void fill_slot(int grid, int slot, int record, const std::string& key, gm::real amount) {
    gm::ds_grid_set(grid, slot_column::key, slot, key);
    gm::ds_grid_set(grid, slot_column::amount, slot, amount);
    gm::ds_grid_set(grid, slot_column::base_key, slot, gm::ds_map_find_value(record, "base_key"));
    gm::ds_grid_set(grid, slot_column::item_record, slot, record_is_unique(record) ? ds_map_dup(record) : record);
}

// The private record has to be freed before -1 overwrites the slot's handle to it. A shared record
// stays, as other slots may hold it. The caller lowers the count.
void empty_slot(int grid, int slot) {
    const int record = slot_record(grid, slot);
    if (record_is_unique(record)) gm::ds_map_destroy(record);
    gm::ds_grid_set(grid, slot_column::key, slot, "");
    gm::ds_grid_set(grid, slot_column::amount, slot, 0);
    gm::ds_grid_set(grid, slot_column::base_key, slot, "");
    gm::ds_grid_set(grid, slot_column::item_record, slot, -1);
}

// The count must move exactly when a slot turns from empty to occupied or back, since ex_inv_add
// compares it with max_size to see whether there is room.
void change_size(int inventory, int by) {
    const gm::real size = gm::to_real(gm::ds_map_find_value(inventory, "size"));
    gm::ds_map_set(inventory, "size", size + by);
}

// The list lives only for this call: it is destroyed as soon as ex_inv_updated returns.
void notify(int inventory, const std::vector<int>& slots) {
    if (slots.empty()) return;
    const int list = gm::ds_list_create();
    for (int slot : slots) gm::ds_list_add(list, slot);
    ex_inv_updated(inventory, list);
    gm::ds_list_destroy(list);
}

}  // namespace slot_detail

using namespace slot_detail;

int slot_grid_of(int inventory) { return gm::to_real(gm::ds_map_find_value(inventory, "items")).to_int(); }

int ex_inv_create(int slots) {
    const int inventory = gm::ds_map_create();
    gm::ds_map_set(inventory, "max_size", slots);
    gm::ds_map_set(inventory, "size", 0);
    const int grid = gm::ds_grid_create(5, slots);
    gm::ds_map_set(inventory, "items", gm::Value(gm::Handle{gm::handle_kind::ds_grid, static_cast<double>(grid)}));
    for (int row = 0; row < slots; ++row) {
        // The index column repeats the row number so that ex_inv_find can sort the grid and then
        // put it back.
        gm::ds_grid_set(grid, slot_column::slot_index, row, row);
        gm::ds_grid_set(grid, slot_column::key, row, "");
        gm::ds_grid_set(grid, slot_column::amount, row, 0);
        gm::ds_grid_set(grid, slot_column::base_key, row, "");
        gm::ds_grid_set(grid, slot_column::item_record, row, -1);
    }
    return inventory;
}

void ex_inv_destroy(int inventory) {
    const int grid = slot_grid_of(inventory);
    const int height = gm::ds_grid_height(grid);
    for (int row = 0; row < height; ++row) {
        const int record = slot_record(grid, row);
        if (record_is_unique(record)) gm::ds_map_destroy(record);
    }
    gm::ds_grid_destroy(grid);
    gm::ds_map_destroy(inventory);
}

// With a stack size of 10, adding 15 where slot 0 holds 7 tops that slot up by 3, then puts 10 and
// 2 into the two lowest empty slots and returns 15. With only one empty slot it returns 13.
gm::real ex_inv_add(int inventory, const gm::Value& item, gm::real amount) {
    const item_ref ref = resolve(item, true);
    if (amount < 1 || ref.record < 0) return 0;
    const int grid = slot_grid_of(inventory);
    const gm::real limit = stack_limit(ref.record);
    gm::real left = amount;
    std::vector<int> changed;
    if (limit > 1 && !matching_rows(grid, slot_column::key, ref.key).empty()) {
        const int height = gm::ds_grid_height(grid);
        for (int row = 0; row < height && !(left < 1); ++row) {
            const int record = slot_record(grid, row);
            const gm::real held = slot_amount(grid, row);
            if (record < 0 || record_key(record) != ref.key || !(held < limit)) continue;
            const gm::real added = std::min(limit - held, left);
            gm::ds_grid_set(grid, slot_column::amount, row, held + added);
            changed.push_back(row);
            left -= added;
        }
    }
    while (left > 0 && gm::ds_map_find_value(inventory, "size") != gm::ds_map_find_value(inventory, "max_size")) {
        const std::vector<int> empty = matching_rows(grid, slot_column::key, "");
        if (empty.empty()) break;
        const gm::real placed = std::min(limit, left);
        fill_slot(grid, empty.front(), ref.record, ref.key, placed);
        change_size(inventory, 1);
        changed.push_back(empty.front());
        left -= placed;
    }
    notify(inventory, changed);
    return amount - left;
}

// What exceeds the stack size spills into no other slot: 5 added to 7 of 10 places 3 and returns
// 3. A slot holding another key is left as it was and gives 0.
gm::real ex_inv_add_slot(int inventory, const gm::Value& item, gm::real amount, int slot) {
    const item_ref ref = resolve(item, true);
    if (amount < 1 || ref.record < 0) return 0;
    const int grid = slot_grid_of(inventory);
    const int present = slot_record(grid, slot);
    const gm::real limit = stack_limit(ref.record);
    gm::real placed = 0;
    if (present < 0) {
        placed = std::min(limit, amount);
        fill_slot(grid, slot, ref.record, ref.key, placed);
        change_size(inventory, 1);
    } else {
        const gm::real held = slot_amount(grid, slot);
        if (record_key(present) == ref.key && held < stack_limit(present)) {
            placed = std::min(stack_limit(present) - held, amount);
            gm::ds_grid_set(grid, slot_column::amount, slot, held + placed);
        }
    }
    if (placed > 0) notify(inventory, {slot});
    return placed;
}

gm::real ex_inv_count(int inventory, const gm::Value& item) {
    const item_ref ref = resolve(item, false);
    const int grid = slot_grid_of(inventory);
    gm::real total = 0;
    for (int row : matching_rows(grid, ref.match_column, ref.key)) total += slot_amount(grid, row);
    return total;
}

int ex_inv_find(int inventory, const gm::Value& item, int mode) {
    const item_ref ref = resolve(item, false);
    const int grid = slot_grid_of(inventory);
    const std::vector<int> rows = matching_rows(grid, ref.match_column, ref.key);
    if (rows.empty()) return -1;
    if (mode == 0) return rows.front();
    struct order { int column; bool ascending; };
    static constexpr order orders[] = {{slot_column::slot_index, false},
                                       {slot_column::amount, true},
                                       {slot_column::amount, false}};
    if (mode < 1 || mode > 3) return 0;
    const order& o = orders[mode - 1];
    // Sorting moves whole rows, so the first match's row number no longer names its slot; the
    // index column does. With 8 in slot 2 and 3 in slot 5, modes 1 and 2 give 5 and mode 3 gives
    // 2.
    gm::ds_grid_sort(grid, o.column, o.ascending);
    const int first = matching_rows(grid, ref.match_column, ref.key).front();
    const int slot = gm::to_real(gm::ds_grid_get(grid, slot_column::slot_index, first)).to_int();
    // This brings every row back to its slot; without it, later access by slot number would reach
    // the wrong rows.
    gm::ds_grid_sort(grid, slot_column::slot_index, true);
    return slot;
}

gm::Value ex_inv_get_item(int inventory, int slot) {
    return gm::ds_grid_get(slot_grid_of(inventory), slot_column::item_record, slot);
}
gm::Value ex_inv_get_amount(int inventory, int slot) {
    return gm::ds_grid_get(slot_grid_of(inventory), slot_column::amount, slot);
}
gm::Value ex_inv_get_key(int inventory, int slot) {
    return gm::ds_grid_get(slot_grid_of(inventory), slot_column::key, slot);
}

bool ex_inv_item_set_unique(int inventory, int slot, const std::string& new_key) {
    const int grid = slot_grid_of(inventory);
    const int previous = slot_record(grid, slot);
    if (previous < 0) return false;
    // The previous record may be shared, and writing the new key into it would rename the item in
    // other slots too, so the changes go into a duplicate.
    const int copy = ds_map_dup(previous);
    gm::ds_map_set(copy, "key", new_key);
    gm::ds_map_set(copy, "unique", 1);
    gm::ds_map_set(copy, "base_key", record_key(previous));
    gm::ds_grid_set(grid, slot_column::key, slot, new_key);
    gm::ds_grid_set(grid, slot_column::item_record, slot, copy);
    // Only a private record is freed, and only after the copy and its base key have been taken
    // from it.
    if (record_is_unique(previous)) gm::ds_map_destroy(previous);
    notify(inventory, {slot});
    return true;
}
