#pragma once
// The eight locked doors: four key colours in two families. EW doors close a block's north or
// south opening and span two tiles side by side; SW doors close its west or east opening and
// span two tiles one above the other. A new door counts itself against its kind's per-floor
// cap (or removes itself when the count is already over it), then removes itself when the
// registry marks a door at its place as opened before.

#include <string>

#include "runtime/instance.h"

// Parent of the eight doors; tearing a floor down removes every instance of it.
class obj_allDoors : public gm::Instance {};

class locked_door : public obj_allDoors {
public:
    void create() override;

    std::string my_id;
};

class obj_locked_door_EW_Yellow : public locked_door {};
class obj_locked_door_EW_Green : public locked_door {};
class obj_locked_door_EW_Red : public locked_door {};
class obj_locked_door_EW_Blue : public locked_door {};
class obj_locked_door_SW_Yellow : public locked_door {};
class obj_locked_door_SW_Green : public locked_door {};
class obj_locked_door_SW_Red : public locked_door {};
class obj_locked_door_SW_Blue : public locked_door {};

// Blocks in the floor's path grid the two cells of every SW door: its own cell and the one
// below, the two tiles of the opening. (The EW doors' cells are blocked beside it.)
void change_floor_to_wall_based_on_door_sw();

// Adds obj_allDoors and the eight doors to the object table.
void define_locked_doors();
