#pragma once
// Two-dimensional grids of values behind numbered handles. The creator destroys them.
// Reads outside the grid give undefined; writes outside do nothing and say so on the console.

#include "runtime/value.h"

namespace gm {

class GridCells;

int ds_grid_create(int width, int height);   // every cell 0
void ds_grid_destroy(int grid);
bool ds_grid_exists(int grid);
int ds_grid_width(int grid);
int ds_grid_height(int grid);
void ds_grid_resize(int grid, int width, int height);   // new cells 0
void ds_grid_clear(int grid, const Value& v);
Value ds_grid_get(int grid, int x, int y);
void ds_grid_set(int grid, int x, int y, const Value& v);
// Adds to a number, concatenates onto a text cell.
void ds_grid_add(int grid, int x, int y, const Value& v);
void ds_grid_set_region(int grid, int x1, int y1, int x2, int y2, const Value& v);
// Sets a width by height block of numbers, row after row, from (x, y): as ds_grid_set on
// each cell, with the grid looked up once.
void ds_grid_set_numbers(int grid, int x, int y, int width, int height, const real* numbers);
void ds_grid_set_values(int grid, int x, int y, int width, int height, const Value* values);
// Every cell at once from cells kept elsewhere (a copy, in the form they were kept in): what
// setting each cell from them in turn gives. Cells of another count are refused on the console.
void ds_grid_set_cells(int grid, const GridCells& cells);
// Sorts whole rows by the values in one column.
void ds_grid_sort(int grid, int column, bool ascending);
int ds_grid_count();   // live grids, for leak checks
void ds_grid_destroy_run_owned();   // a restart: every one the run made goes

}  // namespace gm
