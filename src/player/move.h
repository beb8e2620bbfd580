#pragma once
// Moving a body through the floor against its walls: the level grid's non-floor cells, the
// doors that stand shut, and every obj_impassable. The player and the walking characters share it.

#include "runtime/instance.h"

// The per-call step a mover keeps: after move, the amount actually added on each axis (the
// full step on a free axis, 0 on a blocked one).
struct mover_speeds {
    gm::real hspd = 0;
    gm::real vspd = 0;
};

// Moves self by hspd, then by vspd. A blocked axis creeps pixel by pixel up to a grid wall, or
// one pixel toward an obj_impassable, then zeroes its speed and restarts the walk animation.
void move(gm::Instance& self, mover_speeds& speeds, gm::real hspd, gm::real vspd);

// The wall side of one axis of move: when a step of `step` along the unit direction (dx, dy)
// is blocked, self creeps pixel by pixel up to the grid wall or shut door, or one pixel toward
// the obj_impassable, and the result is true; a free step changes nothing and gives false.
bool approach_wall(gm::Instance& self, gm::real step, gm::real dx, gm::real dy);
