/*
 * Converts between separator-split text and rows of cells. csv_load fetches a file's lines and
 * leaves the splitting, tracing and trimming to csv_load_lines; csv_save writes what csv_save_text
 * builds. A round trip need not return the same table, since a cell containing the separator reads
 * back as two.
 */
#include "startup/csv_table.h"

#include "runtime/files.h"
#include "startup/text_lines.h"
#include "startup/trace.h"

namespace {

void trace_cell(std::size_t row, std::size_t column, const std::string& cell) {
    trace("Array[" + std::to_string(row) + "," + std::to_string(column) + "] = " + cell);
}

}  // namespace

std::optional<csv_rows> csv_load_lines(const std::vector<std::string>& lines, char separator,
                                       const std::string& source) {
    csv_rows rows;
    std::size_t rows_with_cells = 0;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        std::vector<std::string> cells;
        const std::string& line = lines[row];
        if (table_line_is_absurd(source, row + 1, line, std::string(1, separator))) {
            // An empty row holds the place, so later rows keep their line's index.
            rows.push_back(std::move(cells));
            continue;
        }
        std::size_t start = 0;   // the rest of the line: one pass over it
        // With a comma, "a,,b" gives three cells, the middle one empty; after "a," start equals
        // the size and the loop ends with one cell.
        while (start < line.size()) {
            std::size_t at = line.find(separator, start);
            if (at == std::string::npos) {
                cells.push_back(line.substr(start));
                trace_cell(row, cells.size() - 1, cells.back());
                break;
            }
            cells.push_back(line.substr(start, at - start));
            start = at + 1;
            trace_cell(row, cells.size() - 1, cells.back());
        }
        if (!cells.empty()) rows_with_cells = row + 1;
        rows.push_back(std::move(cells));
    }
    if (rows_with_cells == 0) return std::nullopt;
    // Cuts only trailing rows without cells: the lines "a", "", "b", "" leave three rows.
    rows.resize(rows_with_cells);
    return rows;
}

std::optional<csv_rows> csv_load(const std::string& name, char separator) {
    const std::string file = name + ".csv";
    auto lines = read_text_lines(file);
    if (!lines) return std::nullopt;
    return csv_load_lines(*lines, separator, file);
}

std::string csv_save_text(const std::vector<gm::ValueArray>& rows, char separator) {
    std::string text;
    for (const auto& row : rows) {
        std::string line;
        for (const auto& cell : row) {
            line += gm::string(cell);
            line += separator;
        }
        // A row without cells has no separator to remove and becomes an empty line.
        if (!line.empty()) line.pop_back();
        text += line;
        text += '\n';
    }
    return text;
}

void csv_save(const std::string& name, const std::vector<gm::ValueArray>& rows,
              char separator) {
    gm::file_write_all_text(name + ".csv", csv_save_text(rows, separator));
}
