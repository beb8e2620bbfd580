#pragma once
// Debug drawing of paths and motion-planning grids, in the draw colour and alpha.

#include "runtime/real.h"

namespace gm {

// The path as a line; absolute: at its own points, else moved so it starts at (x, y).
void draw_path(int path, real x, real y, bool absolute);
// Every cell of the grid: free cells green, blocked cells red, at the draw alpha.
void mp_grid_draw(int grid);

}  // namespace gm
