// The list-handle form of the item-table line splitter.
#include "inventory/csv_parse_line.h"
#include "runtime/ds_list.h"
#include "startup/runtime_stand_ins.h"

int csv_parse_line(const std::string& line, char separator, gm::real convert) {
    int list = gm::ds_list_create();
    for (const std::string& field : csv_parse_fields(line, separator)) {
        if (!static_cast<bool>(convert)) {
            gm::ds_list_add(list, field);
        } else if (auto number = stand_in::real(field)) {
            gm::ds_list_add(list, *number);
        } else {
            stand_in::show_debug_message("csv_parse_line: \"" + field + "\" is not a number; kept as text");
            gm::ds_list_add(list, field);
        }
    }
    return list;
}
