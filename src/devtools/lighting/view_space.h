#pragma once
// The lighting surfaces cover view 0: these place room points on them and make them.

#include "runtime/real.h"

namespace lighting {

gm::real view_left();
gm::real view_top();
// A new surface the size of view 0's camera.
int new_view_sized_surface();

}  // namespace lighting
