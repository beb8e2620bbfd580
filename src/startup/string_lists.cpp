// The list-handle forms of the text splitters; the splitting itself lives with each splitter.
#include "runtime/ds_list.h"
#include "startup/split_string.h"
#include "startup/string_utilities.h"

int split_string(const std::string& text, int list) {
    gm::ds_list_clear(list);
    for (std::string& piece : split_string_pieces(text)) gm::ds_list_add(list, std::move(piece));
    return 0;
}

int string_parse(const std::string& text, const std::string& separator, gm::real drop_empty) {
    int list = gm::ds_list_create();
    for (const std::string& field : string_parse_fields(text, separator, drop_empty))
        gm::ds_list_add(list, field);
    return list;
}
