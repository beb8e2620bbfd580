#pragma once
// Which cells of a motion-planning grid a route can reach from one point. A route steps
// between free cells that share a side (a diagonal step needs both side cells free, so it
// joins nothing that side steps do not), so one flood answers every route query from the
// same start.

#include <vector>

#include "runtime/real.h"

class RouteFlood {
public:
    // Floods grid from the cell under (x, y); nothing is reached when that cell is blocked
    // or outside the grid.
    RouteFlood(int grid, gm::real x, gm::real y);
    // True when a route joins the start to the cell under (x, y).
    bool reaches(gm::real x, gm::real y) const;

private:
    int cell_of(gm::real x, gm::real y) const;   // -1 outside
    int hcells_ = 0, vcells_ = 0;
    double left_ = 0, top_ = 0, cw_ = 1, ch_ = 1;
    static constexpr unsigned char open = 0, reached = 2;   // a blocked cell is 1
    std::vector<unsigned char> cells_;
};
