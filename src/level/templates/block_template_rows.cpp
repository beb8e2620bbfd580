/*
 * Joins a template's rows into one text and keeps block numbers within the template tables.
 */
#include "level/templates/block_template_rows.h"

#include "runtime/console.h"

std::string template_text(const template_rows& rows) {
    std::string text;
    text.reserve(template_size * template_row_length);
    for (std::string_view row : rows) text += row;
    return text;
}

int checked_block_number(int block_number, const char* who) {
    // 0 and 16 both pass; 17 or -1 is reported and becomes 0.
    if (block_number >= 0 && block_number < block_number_count) return block_number;
    gm::show_debug_message(std::string(who) + ": no template for block number " + std::to_string(block_number) +
                           "; using template 0");
    return 0;
}
