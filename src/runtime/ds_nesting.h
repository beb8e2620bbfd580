#pragma once
// A list entry or map entry can own the map or list whose number it holds; the owner frees
// it when the owner is destroyed or cleared. Replacing or deleting the entry only lets go.

#include "runtime/value.h"

namespace gm {

enum class DsNest { none, map, list };

// Frees the map or list an owning entry holds, if it still exists (the game may have
// freed it itself already).
void ds_free_nested(DsNest nest, const Value& held);

// The number a nested entry holds, as the handle value that reads give back.
Value ds_nested_value(DsNest nest, int child);

}  // namespace gm
