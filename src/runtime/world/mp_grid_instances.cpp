#include "runtime/mp_grid_instances.h"

#include "runtime/mp_grid.h"
#include "runtime/world/world_state.h"

namespace gm {

void mp_grid_add_instances(int grid, int obj, bool /*precise: masks are rectangles*/) {
    find_in_target(obj, [grid](Instance& inst) {
        Box b = instance_box(inst);
        // The box's right and bottom edges are exclusive; the grid's rectangle is closed.
        if (b.solid) mp_grid_add_rectangle(grid, b.l, b.t, b.r - 1, b.b - 1);
        return false;
    });
}

}  // namespace gm
