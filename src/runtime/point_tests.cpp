/*
 * Tests a point on the raw doubles, without real's comparison tolerance.
 */
#include "runtime/point_tests.h"

namespace gm {

bool point_in_rectangle(real px, real py, real x1, real y1, real x2, real y2) {
    return px.v >= x1.v && px.v <= x2.v && py.v >= y1.v && py.v <= y2.v;
}

}  // namespace gm
