#pragma once
// The eight locked doors: four key colours in two families. EW doors close a block's north or
// south opening and span two tiles side by side; SW doors close its west or east opening and
// span two tiles one above the other. A new door counts itself against its kind's per-floor
// cap (or removes itself when the count is already over it), then removes itself when the
// registry marks a door at its place as opened before.
//
// Touched by the player, a door opens when the array inventory holds its colour's key: it
// says "unlocked", marks its place opened in the registry, frees its two path-grid cells and
// goes. Without the key it names the missing key and opens the question box, whose right
// answer opens it the same way, but unrecorded.

#include <string>

#include "runtime/instance.h"
#include "startup/door_walls.h"

class locked_door : public door_wall {
public:
    void create() override;
    void collide_player(gm::Instance& player);

    std::string my_id;
    gm::real lockx = 0, locky = 0;   // the door's path-grid cell, set as it opens
};

class obj_locked_door_EW_Yellow : public locked_door {};
class obj_locked_door_EW_Green : public locked_door {};
class obj_locked_door_EW_Red : public locked_door {};
class obj_locked_door_EW_Blue : public locked_door {};
class obj_locked_door_SW_Yellow : public locked_door {};
class obj_locked_door_SW_Green : public locked_door {};
class obj_locked_door_SW_Red : public locked_door {};
class obj_locked_door_SW_Blue : public locked_door {};

// Opens the door: frees the two path-grid cells it blocked (its own and the one east of it
// for an EW door, below it for an SW door) and removes it. The registry is not touched.
void open_locked_door(locked_door& door);

// Blocks in the floor's path grid the two cells of every SW door: its own cell and the one
// below, the two tiles of the opening. (The EW doors' cells are blocked beside it.)
void change_floor_to_wall_based_on_door_sw();

// Adds obj_allDoors and the eight doors to the object table.
void define_locked_doors();
