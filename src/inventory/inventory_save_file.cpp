/*
 * Turns a slot inventory into JSON text and back, and keeps that text in a file. In memory the
 * slots are rows of a grid, in the text a list of objects, so writing swaps the grid for a list
 * while it encodes, and reading swaps the list for a new grid. Reading first checks the text as a
 * whole and gives -1 when that fails, while a single slot that read_row refuses is only left
 * empty. Unique items travel with their full record; others are looked up again by key.
 */
#include "inventory/inventory_save_file.h"

#include <cmath>
#include <optional>
#include <vector>

#include "inventory/item_database.h"
#include "inventory/item_file.h"
#include "inventory/slot_inventory.h"
#include "inventory/slot_inventory_slots.h"
#include "runtime/atomic_write.h"
#include "runtime/console.h"
#include "runtime/ds_grid.h"
#include "runtime/ds_list.h"
#include "runtime/ds_map.h"
#include "runtime/files.h"
#include "runtime/json.h"
#include "runtime/number_text.h"
#include "startup/global_store.h"

namespace {

// Far beyond any inventory the game makes, and small enough to allocate safely.
constexpr double most_slots = 10000;
// A save nests four deep; anything much deeper is not one (and would only cost stack).
constexpr int deepest_nesting = 32;

gm::Value grid_value(int grid) { return gm::Value(gm::Handle{gm::handle_kind::ds_grid, static_cast<double>(grid)}); }

void say(const std::string& text) { gm::show_debug_message("inventory save: " + text); }

// How deep the text's arrays and objects nest, outside strings.
int nesting_depth(const std::string& text) {
    // Brackets within a string do not count, and an escaped quote does not end one: [{"a": "["}]
    // gives 2.
    int depth = 0, deepest = 0;
    bool in_string = false, escaped = false;
    for (char c : text) {
        if (in_string) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// The first entry of a unique item's "data" whose number no item record may hold (see
// largest_item_number), as a text naming it; nothing when every number fits.
std::optional<std::string> out_of_range_entry(int data) {
    for (gm::Value key = gm::ds_map_find_first(data); !key.is_undefined(); key = gm::ds_map_find_next(data, key)) {
        const gm::Value v = gm::ds_map_find_value(data, key);
        if (!v.is_real()) continue;
        const double d = v.as_real().value();
        // Infinity and NaN are refused as well; a number exactly at the limit, of either sign,
        // passes.
        if (!std::isfinite(d) || std::fabs(d) > largest_item_number)
            return "field \"" + gm::string(key) + "\" holds " + gm::string(v) + ", beyond what an item record holds";
    }
    return std::nullopt;
}

// The first slot whose "data" nests an object or an array, as a text naming the slot and the
// field: no item record holds one, and its copy would keep only the number of the nested
// structure, which goes with the decoded text.
std::optional<std::string> nested_entry(int items) {
    const int given = gm::ds_list_size(items);
    for (int i = 0; i < given; ++i) {
        // Entries of the wrong shape are passed over here, because read_row reports them and
        // leaves just their slot empty.
        if (!gm::ds_list_is_map(items, i)) continue;
        const int s = gm::ds_list_find_value(items, i).as_real().to_int();
        if (!gm::ds_map_is_map(s, "data")) continue;
        const int data = gm::ds_map_find_value(s, "data").as_real().to_int();
        for (gm::Value key = gm::ds_map_find_first(data); !key.is_undefined(); key = gm::ds_map_find_next(data, key))
            if (gm::ds_map_is_map(data, key) || gm::ds_map_is_list(data, key))
                return "slot " + std::to_string(i) + " has \"data\" whose field \"" + gm::string(key) + "\" nests " +
                       (gm::ds_map_is_map(data, key) ? "an object" : "an array");
    }
    return std::nullopt;
}

bool is_whole(const gm::Value& v) {
    // The finite test is needed because infinity equals its own floor. 3 passes and 2.5 does not;
    // negative whole numbers pass, so callers check the sign or range themselves.
    return v.is_real() && std::isfinite(v.as_real().value()) && v.as_real().value() == std::floor(v.as_real().value());
}

// One slot of a checked save: what goes into the grid's row.
struct slot_row {
    std::string key;
    gm::real amount = 0;
    std::string base_key;
    int record = -1;   // a private copy (unique) or the database's record
};

// The row for one decoded slot object; an empty row, with a console line, when it cannot be used.
slot_row read_row(int items, int i) {
    slot_row row;
    const std::string where = "slot " + std::to_string(i);
    if (!gm::ds_list_is_map(items, i)) {
        say(where + " is not an object; left empty");
        return row;
    }
    const int s = gm::ds_list_find_value(items, i).as_real().to_int();
    const gm::Value key = gm::ds_map_find_value(s, "key");
    const gm::Value amount = gm::ds_map_find_value(s, "amount");
    // Tested from left to right, so the amount is compared as a number only once it is known to be
    // one.
    if (!key.is_string() || !is_whole(amount) || amount.as_real() < 0) {
        say(where + " lacks a text \"key\" or a whole \"amount\"; left empty");
        return row;
    }
    if (key.as_string().empty()) {
        // An empty key with an amount of 0 is a normal empty slot and passes without a message.
        if (amount.as_real() != 0) say(where + " has an empty \"key\" with an amount of " + gm::string(amount) + "; refused, left empty");
        return row;
    }
    if (amount.as_real() == 0) return row;
    int record = -1;
    bool unique = false;
    // The presence of "data" marks a unique item, whose record comes from the save itself; other
    // items share the database's record.
    if (gm::ds_map_key_exists(s, "data")) {
        const int data = gm::to_real(gm::ds_map_find_value(s, "data")).to_int();
        if (!gm::ds_map_is_map(s, "data") || !gm::ds_map_find_value(data, "base_key").is_string()) {
            say(where + " has \"data\" that is no item record; left empty");
            return row;
        }
        if (const std::optional<std::string> fault = out_of_range_entry(data)) {
            say(where + " has \"data\" whose " + *fault + "; left empty");
            return row;
        }
        record = data;
        unique = true;
    } else {
        const gm::Value found = ex_db_get(global, key);
        if (!found.is_number()) {
            say(where + " names \"" + key.as_string() + "\", which no item table holds; left empty");
            return row;
        }
        record = found.as_real().to_int();
    }
    row.key = key.as_string();
    row.amount = amount.as_real();
    // With a limit of 20, a saved 25 becomes 20 and the other 5 are lost.
    const gm::real limit = slot_detail::stack_limit(record);
    if (row.amount > limit) {
        say(where + " holds " + gm::string(row.amount) + ", more than a stack; cut to " + gm::string(limit));
        row.amount = limit;
    }
    row.base_key = gm::ds_map_find_value(record, "base_key").as_string();
    // The decoded record goes away with the item list in ex_inv_read, so the row needs its own
    // copy. It is made after the last check, so a refused slot leaves no copy behind.
    row.record = unique ? ds_map_dup(record) : record;
    // Set even when the saved data lacks the entry or holds another value.
    if (unique) gm::ds_map_set(row.record, "unique", 1);
    return row;
}

// The decoded map's "max_size" and "items" when they make a save; -1 otherwise.
int checked_slot_count(int decoded, int& items) {
    const gm::Value max_size = gm::ds_map_find_value(decoded, "max_size");
    // The upper bound is tested before anything is sized by this number, so a huge value cannot
    // ask for a huge grid.
    if (!is_whole(max_size) || max_size.as_real() < 1 || max_size.as_real().value() > most_slots) {
        say("\"max_size\" is not a whole number from 1 to " + gm::string(gm::real(most_slots)));
        return -1;
    }
    if (!gm::ds_map_is_list(decoded, "items")) {
        say("\"items\" is not an array");
        return -1;
    }
    items = gm::ds_map_find_value(decoded, "items").as_real().to_int();
    return max_size.as_real().to_int();
}

}  // namespace

std::string ex_inv_write(int inventory) {
    // Kept in a local, because the inventory's own entry for the grid is deleted below.
    const int grid = slot_grid_of(inventory);
    const int list = gm::ds_list_create();
    const int height = gm::ds_grid_height(grid);
    for (int i = 0; i < height; ++i) {
        const int slot = gm::ds_map_create();
        const int record = gm::to_real(ex_inv_get_item(inventory, i)).to_int();
        gm::ds_map_set(slot, "key", ex_inv_get_key(inventory, i));
        gm::ds_map_set(slot, "amount", ex_inv_get_amount(inventory, i));
        // A copy is nested, not the record itself: destroying the list also destroys what is
        // nested in it, and the live item must survive.
        if (slot_detail::record_is_unique(record)) gm::ds_map_add_map(slot, "data", ds_map_dup(record));
        gm::ds_list_add(list, slot);
        // Marked so that the number is encoded as an object. i is also the position in the list,
        // since each row adds exactly one entry.
        gm::ds_list_mark_as_map(list, i);
    }
    // From here until the grid is put back, "items" does not hold the grid, so no slot function
    // may run on this inventory in between.
    gm::ds_map_delete(inventory, "items");
    gm::ds_map_add_list(inventory, "items", list);
    const std::string text = gm::json_encode(inventory);
    gm::ds_list_destroy(list);
    gm::ds_map_delete(inventory, "items");
    gm::ds_map_set(inventory, "items", grid_value(grid));
    return text;
}

int ex_inv_read(const std::string& text) {
    if (text.empty()) {
        say("the file is empty");
        return -1;
    }
    // Measured on the raw text, before json_decode has to descend into it.
    if (nesting_depth(text) > deepest_nesting) {
        say("the text nests too deep to be a save");
        return -1;
    }
    const int decoded = gm::json_decode(text);
    if (decoded < 0) {
        say("the text is not JSON");
        return -1;
    }
    int items = -1;
    const int slots = checked_slot_count(decoded, items);
    // Run only when items is known to be a list. Nesting refuses the whole file, unlike the faults
    // that read_row finds.
    const std::optional<std::string> nested = slots < 0 ? std::nullopt : nested_entry(items);
    if (nested) say(*nested + ", which no item record holds; the file is not read");
    if (slots < 0 || nested) {
        gm::ds_map_destroy(decoded);
        return -1;
    }
    const int given = gm::ds_list_size(items);
    // With a max_size of 5, 3 listed slots leave rows 3 and 4 empty, and 7 listed slots lose the
    // last two.
    if (given != slots)
        say(std::to_string(given) + " slots listed for " + std::to_string(slots) +
            (given < slots ? "; the rest left empty" : "; the extra ones dropped"));
    const int grid = gm::ds_grid_create(5, slots);
    int occupied = 0;
    for (int i = 0; i < slots; ++i) {
        const slot_row row = i < given ? read_row(items, i) : slot_row{};
        gm::ds_grid_set(grid, slot_column::slot_index, i, i);
        gm::ds_grid_set(grid, slot_column::key, i, row.record < 0 ? std::string() : row.key);
        gm::ds_grid_set(grid, slot_column::amount, i, row.record < 0 ? gm::real(0) : row.amount);
        gm::ds_grid_set(grid, slot_column::base_key, i, row.record < 0 ? std::string() : row.base_key);
        gm::ds_grid_set(grid, slot_column::item_record, i, row.record);
        if (row.record >= 0) ++occupied;
    }
    const gm::Value size = gm::ds_map_find_value(decoded, "size");
    // The count from the rows wins over the saved size, because refused slots lower it; a missing
    // size is reported too.
    if (!(size.is_real() && size.as_real() == occupied))
        say("\"size\" " + gm::string(size) + " recounted as " + std::to_string(occupied));
    gm::ds_map_set(decoded, "size", occupied);
    // Deleting the entry frees nothing, so the decoded slots go with the list itself.
    gm::ds_map_delete(decoded, "items");
    gm::ds_list_destroy(items);
    gm::ds_map_set(decoded, "items", grid_value(grid));
    // The decoded map itself becomes the inventory, with the save's other entries still in it, and
    // the caller has to keep or destroy it.
    return decoded;
}

bool ex_inv_save_file(const std::string& path, int inventory) {
    if (gm::write_file_atomically(path, ex_inv_write(inventory))) return true;
    say("\"" + path + "\" not saved; the file there is left as it was");
    return false;
}

// A successful load builds a separate inventory and a failed one gives -1, so the caller's present
// inventory is not touched either way.
int ex_inv_load_file(const std::string& path) {
    const int file = gm::file_text_open_read(path);
    if (file < 0) {
        say("cannot read \"" + path + "\"; the bag is kept");
        return -1;
    }
    const std::string text = gm::file_text_read_string(file);
    gm::file_text_close(file);
    return ex_inv_read(text);
}
