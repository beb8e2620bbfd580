/*
 * Answers by handing the number to the table of the kind asked for, and adds up the live counts.
 */
#include "runtime/ds.h"

#include "runtime/ds_grid.h"
#include "runtime/handle_table.h"
#include "runtime/ds_list.h"
#include "runtime/ds_map.h"
#include "runtime/ds_priority.h"

namespace gm {

bool ds_exists(const Value& id, int type) {
    if (!id.is_number()) return false;
    double d = id.as_real().value();
    // Written so that NaN fails as well, and done before the cast, which is undefined for a double
    // that int can't hold.
    if (!(d >= 0 && d < handle_limit)) return false;
    int n = static_cast<int>(d);
    switch (type) {
    case ds_type_map: return ds_map_exists(n);
    case ds_type_list: return ds_list_exists(n);
    case ds_type_grid: return ds_grid_exists(n);
    case ds_type_priority: return ds_priority_exists(n);
    default: return false;
    }
}

int ds_live_total() {
    return ds_grid_count() + ds_list_count() + ds_map_count() + ds_priority_count();
}

}  // namespace gm
