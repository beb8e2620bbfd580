#pragma once
// Marks the cells of a motion-planning grid that instances of obj (or an id, or all) cover.

namespace gm {

void mp_grid_add_instances(int grid, int obj, bool precise);

}  // namespace gm
