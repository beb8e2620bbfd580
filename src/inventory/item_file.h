#pragma once
// Item tables: line 1 names the columns, line 2 types them ("real" makes a column numeric,
// any other word keeps it text), and every further line is one item, fields in column order.

#include <string>
#include <utility>
#include <vector>

#include "runtime/value.h"

// The largest size a number of an item record may have, in a table or a save: "image"
// becomes a frame index and "stack_size" a count, so each must fit an int.
inline constexpr double largest_item_number = 2147483647.0;

// One entry per field of the line, named by the column at the same position, then "unique"
// (0) and "base_key" (a copy of "key"). A line shorter than the header lacks the missing
// columns; a "real" field that spells no number is reported and stored as 0, one beyond
// largest_item_number is reported and stored as that number (with its sign).
struct item_record_entries {
    std::vector<std::pair<std::string, gm::Value>> entries;

    // The entry's value, or nullptr when the record lacks it.
    const gm::Value* find(const std::string& column) const;
};

struct item_file_contents {
    std::vector<item_record_entries> records;   // in line order
    std::vector<std::string> first_fields;      // each line's first field, as text
};

// Lines without a field (an empty line) carry no item and are passed over; fields beyond the
// header are reported and dropped.
item_file_contents parse_item_file(const std::string& name, const std::vector<std::string>& lines);

// Reads each item table in order; a table that cannot be read is skipped with one console line
// naming it, and the rest still load.
std::vector<item_file_contents> read_item_files(const std::vector<std::string>& names);
