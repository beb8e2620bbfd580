#pragma once
// The array functions game scripts call, on top of Value's own access (Value::at, set).
// A one-dimensional array is a Value holding elements; a two-dimensional one holds rows,
// each an array of its own, and rows may differ in length.

#include "runtime/value.h"

namespace gm {

// n elements, each a copy of value; an empty array for n below 1.
Value array_create(int n, const Value& value = Value(0));
int array_length_1d(const Value& a);             // 0 for a non-array
int array_height_2d(const Value& a);             // number of rows
int array_length_2d(const Value& a, int row);    // cells in that row; 0 outside

}  // namespace gm
