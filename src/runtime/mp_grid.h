#pragma once
// Motion-planning grids: a rectangle of equal cells over the room, each free or blocked,
// behind numbered handles. mp_grid_path plans a route of cells with A* and writes it into a
// path. A cell (h, v) covers room x from left + h * cellwidth (inclusive) to
// left + (h + 1) * cellwidth (exclusive), and likewise for y.

#include <vector>

#include "runtime/real.h"

namespace gm {

int mp_grid_create(real left, real top, int hcells, int vcells, real cellwidth, real cellheight);
void mp_grid_destroy(int grid);
bool mp_grid_exists(int grid);

// Cells outside the grid are ignored.
void mp_grid_add_cell(int grid, int h, int v);
void mp_grid_clear_cell(int grid, int h, int v);
// -1 for a blocked cell and for any cell outside the grid, 0 for a free one.
int mp_grid_get_cell(int grid, int h, int v);
// A width by height block from cell (h, v), with the grid looked up once: add_cells blocks
// the cells whose flag (row after row) is set and leaves the others; clear_cells frees all.
void mp_grid_add_cells(int grid, int h, int v, int width, int height, const bool* add);
void mp_grid_clear_cells(int grid, int h, int v, int width, int height);
// Every cell at once, row after row: 1 blocked, 0 free (empty when there is no grid).
std::vector<unsigned char> mp_grid_blocked_cells(int grid);
// Every cell that the closed room rectangle touches, corners in any order: a rectangle whose
// right edge lies exactly on a cell boundary also touches the cell beyond it, so pass
// inclusive pixel bounds (x + width - 1) to cover just the cells under a box.
void mp_grid_add_rectangle(int grid, real x1, real y1, real x2, real y2);
void mp_grid_clear_rectangle(int grid, real x1, real y1, real x2, real y2);
void mp_grid_clear_all(int grid);

// Plans a route through free cells from the start's cell to the goal's cell, with steps to
// the side neighbours (cost 1) and, with allowdiag, to the corner neighbours (cost sqrt 2)
// when both cells beside that step are free. On success the path's points are the start,
// the centres of the cells between, and the goal, each with speed factor 100; on failure,
// including a blocked or outside start or goal, the path is left empty. The path's kind and
// closed flag are left as they were.
bool mp_grid_path(int grid, int path, real xstart, real ystart, real xgoal, real ygoal,
                  bool allowdiag);

// Shape of a grid, for drawing it.
real mp_grid_get_left(int grid);
real mp_grid_get_top(int grid);
int mp_grid_get_hcells(int grid);
int mp_grid_get_vcells(int grid);
real mp_grid_get_cellwidth(int grid);
real mp_grid_get_cellheight(int grid);

int mp_grid_count();   // live grids, for leak checks
void mp_grid_destroy_run_owned();   // a restart: every one the run made goes

}  // namespace gm
