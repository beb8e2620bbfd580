/*
 * Marks the free cells connected to the start, using a stack rather than recursion, so that a
 * later query is one array lookup. Cells are numbered row by row as v * hcells_ + h, and the grid
 * geometry read at the start turns pixel positions into those numbers.
 */
#include "level/generator/route_flood.h"

#include <cmath>

#include "runtime/mp_grid.h"

RouteFlood::RouteFlood(int grid, gm::real x, gm::real y) {
    // Without a grid the sizes stay 0, so cell_of returns -1 for any point and nothing is reached.
    if (!gm::mp_grid_exists(grid)) return;
    hcells_ = gm::mp_grid_get_hcells(grid);
    vcells_ = gm::mp_grid_get_vcells(grid);
    left_ = gm::mp_grid_get_left(grid).v;
    top_ = gm::mp_grid_get_top(grid).v;
    cw_ = gm::mp_grid_get_cellwidth(grid).v;
    ch_ = gm::mp_grid_get_cellheight(grid).v;
    // The flood marks the reached cells in the copy of the blocked ones: one array, not two.
    cells_ = gm::mp_grid_blocked_cells(grid);
    const int start = cell_of(x, y);
    if (start < 0 || cells_[static_cast<size_t>(start)] != open) return;
    std::vector<int> todo{start};
    cells_[static_cast<size_t>(start)] = reached;
    while (!todo.empty()) {
        const int c = todo.back();
        todo.pop_back();
        const int h = c % hcells_, v = c / hcells_;
        // The edge tests stop a step from wrapping: in a grid 10 wide, cell 9 plus 1 would be the
        // first cell of the next row.
        const int next[4] = {h > 0 ? c - 1 : -1, h + 1 < hcells_ ? c + 1 : -1, v > 0 ? c - hcells_ : -1,
                             v + 1 < vcells_ ? c + hcells_ : -1};
        for (int d : next) {
            if (d < 0 || cells_[static_cast<size_t>(d)] != open) continue;
            // Marked when pushed, not when popped, so a cell enters the stack once.
            cells_[static_cast<size_t>(d)] = reached;
            todo.push_back(d);
        }
    }
}

int RouteFlood::cell_of(gm::real x, gm::real y) const {
    // floor, not a plain cast: 5 pixels left of the grid gives -1 and is outside, where a cast
    // would give column 0.
    const double h = std::floor((x.v - left_) / cw_), v = std::floor((y.v - top_) / ch_);
    if (h < 0 || v < 0 || h >= hcells_ || v >= vcells_) return -1;
    return static_cast<int>(v) * hcells_ + static_cast<int>(h);
}

bool RouteFlood::reaches(gm::real x, gm::real y) const {
    const int c = cell_of(x, y);
    return c >= 0 && cells_[static_cast<size_t>(c)] == reached;
}
