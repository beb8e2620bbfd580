/*
 * Builds a grid of typed cells from lines of text. The header line comes first, because it fixes
 * the width and tells which columns stay text; each later line is then split and filled in from
 * the left. Header and rows go through the same splitting helper, so an oversized line simply
 * yields no fields and its cells keep the 0 they started with.
 */
#include "startup/typed_table.h"

#include <set>

#include "runtime/console.h"
#include "runtime/number_text.h"
#include "startup/string_utilities.h"
#include "startup/text_lines.h"

namespace {

// Far beyond any table the game reads: a file near the size bound with a wide header line would
// otherwise ask for billions of cells.
constexpr std::size_t most_table_cells = std::size_t{1} << 22;

// The fields of line row, or none when the line is absurd (reported).
std::vector<std::string> fields_of(const std::vector<std::string>& lines, std::size_t row,
                                   const std::string& separator, const std::string& source) {
    if (table_line_is_absurd(source, row + 1, lines[row], separator)) return {};
    // The flag 1 drops empty fields, which also guarantees that each header name has a first
    // character to test for "$".
    return string_parse_fields(lines[row], separator, 1);
}

}  // namespace

typed_table typed_table_from_lines(const std::vector<std::string>& lines, const std::string& separator,
                                   const std::string& source) {
    typed_table table;
    if (lines.empty()) return table;
    const std::vector<std::string> names = fields_of(lines, 0, separator, source);
    // Checked before anything is allocated: 5000 names by 1000 lines would be 5,000,000 cells,
    // over the limit of 4,194,304. The table returned then has width and height 0. A header
    // without fields passes with a product of 0 and gives a table of width 0 that still counts its
    // lines.
    if (names.size() * lines.size() > most_table_cells) {
        gm::show_debug_message(source + ": " + std::to_string(names.size()) + " columns by " +
                               std::to_string(lines.size()) + " lines is more than " +
                               std::to_string(most_table_cells) + " cells, too large to be a table; not read");
        return table;
    }
    table.width = static_cast<int>(names.size());
    table.height = static_cast<int>(lines.size());
    // Filling everything with 0 first lets the loops below write only the fields that exist, so a
    // short row needs no padding.
    table.cells.assign(lines.size(), gm::ValueArray(names.size(), gm::Value(0)));

    std::set<std::size_t> text_columns;
    for (std::size_t i = 0; i < names.size(); ++i) {
        table.cells[0][i] = names[i];
        if (names[i].front() == '$') text_columns.insert(i);
    }

    for (std::size_t row = 1; row < lines.size(); ++row) {
        const std::vector<std::string> fields = fields_of(lines, row, separator, source);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // This test must come before the cell is touched, since a row may hold more fields
            // than the header and the cells are only as wide as the names.
            if (i >= names.size()) {
                gm::show_debug_message("csv_to_ds_grid: field \"" + fields[i] + "\" of line " +
                                             std::to_string(row) + " lies beyond the header; dropped");
                continue;
            }
            if (text_columns.count(i)) {
                table.cells[row][i] = fields[i];
                continue;
            }
            gm::show_debug_message("Value: " + fields[i]);
            table.cells[row][i] = gm::real_from_string(fields[i]);
        }
    }
    return table;
}
