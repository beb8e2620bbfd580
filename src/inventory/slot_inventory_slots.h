#pragma once
// Shared by the slot inventory's own units: item arguments resolved, one slot's row read and
// written, and the change notice sent for the slots a call changed.

#include <string>
#include <vector>

#include "runtime/value.h"

namespace slot_detail {

// An item argument resolved: its record (-1 for none) and key, and which column it matches.
struct item_ref {
    int record = -1;
    std::string key;
    int match_column = 0;
};

// needs_record: a key the database lacks counts as no item (adding, setting).
item_ref resolve(const gm::Value& item, bool needs_record);

int slot_record(int grid, int slot);
gm::real slot_amount(int grid, int slot);
// The record's "stack_size", at least 1 (a missing or smaller size stacks nothing).
gm::real stack_limit(int record);
bool record_is_unique(int record);
std::string record_key(int record);
// The rows whose match column holds the key, in row order.
std::vector<int> matching_rows(int grid, int column, const std::string& key);

// Writes the item into the slot: key, amount, base key and the record (a private copy for a
// unique one).
void fill_slot(int grid, int slot, int record, const std::string& key, gm::real amount);
// Writes the empty slot's values; frees a unique record it held.
void empty_slot(int grid, int slot);
void change_size(int inventory, int by);

// The change notice for these slots, when there are any.
void notify(int inventory, const std::vector<int>& slots);

}  // namespace slot_detail
