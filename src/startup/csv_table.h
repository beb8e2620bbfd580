#pragma once
// Two-dimensional tables of cells kept in text files, one row per line, cells split by a
// one-character separator with no quoting. Reading keeps every cell a text; writing puts each
// cell's printed form. Rows may differ in length.

#include <optional>
#include <string>
#include <vector>

#include "runtime/value.h"

using csv_rows = std::vector<std::vector<std::string>>;

// The rows that the lines give, with one trace line "Array[r,c] = cell" per cell read. A
// separator at the end of a line adds no cell; an empty line is a row without cells. Rows
// after the last cell are not part of the table. Nothing when no line gives a cell. A line
// too long to be a row is reported once (naming source) and read as a row without cells.
std::optional<csv_rows> csv_load_lines(const std::vector<std::string>& lines, char separator = ',',
                                       const std::string& source = "csv table");

// Reads name + ".csv". Nothing (undefined) when the file yields no cell; a file that cannot
// be read is reported on the console by the file reader and yields nothing too.
std::optional<csv_rows> csv_load(const std::string& name, char separator = ',');

// The file text of the rows: every cell's printed form followed by the separator, the last
// separator of each line removed, each line ended by a line end.
std::string csv_save_text(const std::vector<gm::ValueArray>& rows, char separator = ',');

// Writes name + ".csv", replacing it; a file that cannot be written is reported by the writer.
void csv_save(const std::string& name, const std::vector<gm::ValueArray>& rows,
              char separator = ',');
