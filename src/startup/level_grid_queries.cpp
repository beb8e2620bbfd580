#include "startup/level_grid_queries.h"

#include <cmath>
#include <limits>

#include "runtime/ds_grid.h"

namespace {

constexpr double tile_pixels = 32;

// Truncated to a whole number, then divided by 32 with the quotient truncated: every
// coordinate between -32 and 32 (ends excluded) lands in cell 0.
int cell_of(gm::real coordinate) {
    const double cell = std::trunc(std::trunc(coordinate.value()) / tile_pixels);
    if (!(std::abs(cell) < std::numeric_limits<int>::max())) return -1;   // far outside, or NaN
    return static_cast<int>(cell);
}

bool differs(gm::real px, gm::real py, gm::real value) {
    return gm::ds_grid_get(myglobal.whole_screen_grid, cell_of(px), cell_of(py)) != gm::Value(value);
}

}  // namespace

gm::real grid_place_meeting(gm::Instance& self, gm::real x, gm::real y, gm::real value) {
    const gm::real old_x = self.x;
    const gm::real old_y = self.y;
    self.x = x;
    self.y = y;
    const bool meets = differs(self.bbox_right(), self.bbox_top(), value) ||
                       differs(self.bbox_left(), self.bbox_top(), value) ||
                       differs(self.bbox_right(), self.bbox_bottom(), value) ||
                       differs(self.bbox_left(), self.bbox_bottom(), value) || differs(x, y, value);
    self.x = old_x;
    self.y = old_y;
    return meets ? 1 : 0;
}
