#pragma once
// The elevators between floors. Touched by the player, the up elevator leads to the next
// floor (after the stage's last floor, to the first floor of the next stage) and the down
// elevator to the previous one; either rebuilds the floor it leads to at once. Where there is
// nowhere to go (down from the first floor of the first stage, up from the last floor of the
// last stage) nothing changes.

#include "runtime/instance.h"

class obj_elevator_parent : public gm::Instance {};

class obj_elevator_up : public obj_elevator_parent {
public:
    void collide_player(gm::Instance& player);
};

class obj_elevator_down : public obj_elevator_parent {
public:
    void collide_player(gm::Instance& player);
};

// Adds the elevators and their parent to the object table.
void define_elevators();
