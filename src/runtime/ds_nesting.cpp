/*
 * Turns the number an owning entry holds into the destruction of the matching map or list, and
 * wraps a child's number as a handle value.
 */
#include "runtime/ds_nesting.h"

#include "runtime/ds_list.h"
#include "runtime/ds_map.h"

namespace gm {

void ds_free_nested(DsNest nest, const Value& held) {
    if (nest == DsNest::none || !held.is_number()) return;
    double d = held.as_real().value();
    // The negated form rejects NaN too; converting an out-of-range double to int would be
    // undefined.
    if (!(d >= 0 && d < 2147483647.0)) return;
    int child = static_cast<int>(d);
    if (nest == DsNest::map && ds_map_exists(child)) ds_map_destroy(child);
    if (nest == DsNest::list && ds_list_exists(child)) ds_list_destroy(child);
}

Value ds_nested_value(DsNest nest, int child) {
    int kind = nest == DsNest::map ? handle_kind::ds_map : handle_kind::ds_list;
    return Value(Handle{kind, static_cast<double>(child)});
}

}  // namespace gm
