/*
 * Ranks the object's instances in a temporary priority queue and removes the nearest until the
 * wanted rank comes out.
 */
#include "startup/instance_nth_nearest.h"

#include <algorithm>

#include "runtime/ds_priority.h"
#include "runtime/number_text.h"
#include "runtime/world.h"

int instance_nth_nearest(gm::real x, gm::real y, int object, gm::real n) {
    // With 3 instances, 7 becomes 3 and 0 becomes 1; with none, rank is 0 and the loop is skipped.
    const gm::real rank = std::min(std::max(gm::real(1), n), gm::real(gm::instance_number(object)));
    gm::Value result = gm::noone;
    const int queue = gm::ds_priority_create();
    gm::with(object, [&](gm::Instance& inst) { gm::ds_priority_add(queue, inst.id, inst.distance_to_point(x, y)); });
    for (int i = 0; i < rank.to_int(); ++i) result = gm::ds_priority_delete_min(queue);
    gm::ds_priority_destroy(queue);
    return gm::to_real(result).to_int();
}
