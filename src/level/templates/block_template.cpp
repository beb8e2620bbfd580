/*
 * Turns a template's text rows into whole tile numbers: the joined text is split into pieces and
 * each piece is rounded.
 */
#include "level/templates/block_template.h"

#include <string>
#include <vector>

#include "runtime/maths.h"
#include "runtime/number_text.h"
#include "startup/split_string.h"

block_template parse_block_template(const template_rows& rows) {
    const std::vector<std::string> fields = split_string_pieces(template_text(rows));
    block_template result;
    // One running index fills the tiles row by row.
    std::size_t k = 0;
    for (auto& row : result.tiles)
        for (int& tile : row) tile = k < fields.size() ? gm::round(gm::real_from_string(fields[k++])).to_int() : 0;
    return result;
}
