#pragma once
// What the doors share with every mover that walks into them. The doors themselves live with
// the world's objects; the player, below them, tests them through this.

#include "runtime/instance.h"
#include "runtime/real.h"

// Parent of the doors; tearing a floor down removes every instance of it.
class obj_allDoors : public gm::Instance {};

// A door that stands shut: it stops movers as a wall does (see locked_door_in_the_way).
class door_wall : public obj_allDoors {};

// True when self, put at (x, y), would reach more than one pixel into a shut door. Doors stop
// movers as walls do; the one pixel they let in is the touch that runs a door's collision
// with the player.
bool locked_door_in_the_way(const gm::Instance& self, gm::real x, gm::real y);
