/*
 * Thin wrappers over Value that count a two-dimensional array's rows as plain elements.
 */
#include "runtime/arrays.h"

namespace gm {

Value array_create(int n, const Value& value) {
    // Tested before the cast, since -1 as size_t would ask for a huge array.
    return Value(ValueArray(n < 1 ? 0 : static_cast<size_t>(n), value));
}

int array_length_1d(const Value& a) { return a.array_length(); }
int array_height_2d(const Value& a) { return a.array_length(); }
int array_length_2d(const Value& a, int row) { return a.at(row).array_length(); }

}  // namespace gm
