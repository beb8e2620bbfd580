/*
 * Shifts the mover's bounding box to the proposed position and compares it with each shut door's
 * box, drawn in by one pixel per side; nothing is moved.
 */
#include "startup/door_walls.h"

#include "runtime/world.h"
#include "startup/object_indices.h"

bool locked_door_in_the_way(const gm::Instance& self, gm::real x, gm::real y) {
    const gm::real dx = x - self.x, dy = y - self.y;
    const gm::real left = self.bbox_left() + dx, right = self.bbox_right() + dx;
    const gm::real top = self.bbox_top() + dy, bottom = self.bbox_bottom() + dy;
    bool blocked = false;
    gm::for_each<door_wall>(obj_index::obj_allDoors, [&](const door_wall& door) {
        if (&door == &self) return;
        // With a door's left edge at 100, a right edge of 100 passes and 101 blocks.
        blocked = blocked || (left <= door.bbox_right() - 1 && right >= door.bbox_left() + 1 &&
                              top <= door.bbox_bottom() - 1 && bottom >= door.bbox_top() + 1);
    });
    return blocked;
}
