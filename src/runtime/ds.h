#pragma once
// Questions about data structures of any kind.

#include "runtime/value.h"

namespace gm {

// The type argument of ds_exists.
inline constexpr int ds_type_map = 1;
inline constexpr int ds_type_list = 2;
inline constexpr int ds_type_grid = 5;
inline constexpr int ds_type_priority = 6;

// Whether a structure of that type lives under the number id (fractions dropped).
bool ds_exists(const Value& id, int type);
// Live grids, lists, maps and priority queues together, for leak checks.
int ds_live_total();

}  // namespace gm
