// The list-handle form of the item-table line splitter.
#include "inventory/csv_parse_line.h"
#include "runtime/ds_list.h"
#include "runtime/number_text.h"

int csv_parse_line(const std::string& line, char separator, gm::real convert) {
    int list = gm::ds_list_create();
    for (const std::string& field : csv_parse_fields(line, separator)) {
        // With convert 0, the default, the field "12" stays text; with any true value it is stored
        // as the number 12.
        if (static_cast<bool>(convert)) gm::ds_list_add(list, gm::real_from_string(field));
        else gm::ds_list_add(list, field);
    }
    // An empty line still returns a list, with no entries, which the caller must destroy too.
    return list;
}
