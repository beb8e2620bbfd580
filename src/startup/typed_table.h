#pragma once
// Typed tables: the first line names the columns, a name beginning with "$" marks a text
// column and every other column is numeric. Empty fields are dropped wherever they stand, so
// the fields behind one move a column to the left.

#include <string>
#include <vector>

#include "runtime/value.h"

struct typed_table {
    int width = 0;    // header names
    int height = 0;   // lines, the header included
    // cells[row][column], row 0 the header names; cells that no field fills hold 0.
    std::vector<gm::ValueArray> cells;
};

// Writes "Value: " and the field to the console for every numeric field; a numeric field that
// is no number is reported by the number reader and stored as 0. Fields beyond the width are reported and dropped.
// A line too long to be a row is reported once (naming source) and gives no cells.
typed_table typed_table_from_lines(const std::vector<std::string>& lines, const std::string& separator,
                                   const std::string& source = "typed table");

// The game's form: reads the file under the name as given into a new grid that the caller owns.
// A file that cannot be read is reported on the console by the file reader and gives -1.
int csv_to_ds_grid(const std::string& file_name, const std::string& separator);
