#pragma once
// Whether a point lies in a shape.

#include "runtime/real.h"

namespace gm {

// True when (px, py) lies in the rectangle from (x1, y1) to (x2, y2), edges included.
bool point_in_rectangle(real px, real py, real x1, real y1, real x2, real y2);

}  // namespace gm
