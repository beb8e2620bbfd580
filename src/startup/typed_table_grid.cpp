// The grid form of the typed table reader.
#include "runtime/ds_grid.h"
#include "startup/text_lines.h"
#include "startup/typed_table.h"

// Reads the lines, parses them into a typed table and copies that into a new grid, which takes the
// column before the row. The read is checked before the grid is created, so a failed read leaves
// no grid to free.
int csv_to_ds_grid(const std::string& file_name, const std::string& separator) {
    auto lines = read_text_lines(file_name);
    if (!lines) return -1;
    const typed_table table = typed_table_from_lines(*lines, separator, file_name);
    int grid = gm::ds_grid_create(table.width, table.height);
    for (int row = 0; row < table.height; ++row)
        for (int column = 0; column < table.width; ++column)
            gm::ds_grid_set(grid, column, row, table.cells[row][column]);
    return grid;
}
