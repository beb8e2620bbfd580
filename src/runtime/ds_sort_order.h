#pragma once
// The order in which grid and list sorts put values: numbers by value, then texts byte by
// byte, then anything else (undefined, arrays) in the order found.

#include "runtime/value.h"

namespace gm {

bool ds_sort_before(const Value& a, const Value& b);

}  // namespace gm
