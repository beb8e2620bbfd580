/*
 * Moves a body one axis at a time and stops it at walls. approach_wall tests the full step and
 * closes the gap if it is blocked; move_axis then adds whatever step is left.
 */
#include "player/move.h"

#include "runtime/maths.h"
#include "startup/level_grid_queries.h"
#include "startup/object_indices.h"
#include "startup/door_walls.h"

namespace {

constexpr gm::real floor_code = -5;

// The level grid's walls and the doors that stand shut.
bool touches_grid_wall(gm::Instance& self, gm::real x, gm::real y) {
    return grid_place_meeting(self, x, y, floor_code) == 1 || locked_door_in_the_way(self, x, y);
}

// One axis of move: dx, dy is the unit direction of the axis, step the signed amount.
void move_axis(gm::Instance& self, gm::real& step, gm::real dx, gm::real dy) {
    if (approach_wall(self, step, dx, dy)) {
        self.image_index = 0;
        step = 0;
    }
    self.x += dx * step;
    self.y += dy * step;
}

}  // namespace

void move(gm::Instance& self, mover_speeds& speeds, gm::real hspd, gm::real vspd) {
    speeds.hspd = hspd;
    speeds.vspd = vspd;
    // The vertical step is tested from the new x, so a body blocked on one axis can still slide
    // along the other.
    move_axis(self, speeds.hspd, 1, 0);
    move_axis(self, speeds.vspd, 0, 1);
}

bool approach_wall(gm::Instance& self, gm::real step, gm::real dx, gm::real dy) {
    const gm::real s = gm::sign(step);
    if (touches_grid_wall(self, self.x + dx * step, self.y + dy * step)) {
        // Looks one pixel ahead before each move, so self ends clear of the wall: a step of 4 with
        // two free pixels advances 2.
        while (s != 0 && !touches_grid_wall(self, self.x + dx * s, self.y + dy * s)) {
            self.x += dx * s;
            self.y += dy * s;
        }
        return true;
    }
    if (self.place_meeting(self.x + dx * step, self.y + dy * step, obj_index::obj_impassable)) {
        // At most one pixel per call, so repeated pushes close a wider gap.
        if (!self.place_meeting(self.x + dx * s, self.y + dy * s, obj_index::obj_impassable)) {
            self.x += dx * s;
            self.y += dy * s;
        }
        return true;
    }
    return false;
}
