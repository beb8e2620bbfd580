#pragma once
// An older level set-up that keeps its state in the runtime's global variables: a fixed-size
// level room with its own motion-planning grid, the grid global.ai_grid over the current room
// with the cells under obj_impassable blocked, and path planning through that grid. Each of them
// frees the grid or path it replaces.

#include "runtime/instance.h"

// A 4608 by 4608 room with a 144 by 144 grid of 32-pixel cells, the level generator and the path
// walker; the game goes there at the end of the step.
void create_room_old();
// global.ai_grid over the current room in cells of the global tile size, and global.path. With
// no usable tile size (not a number above 0) it says so and changes nothing.
void setup_mp_grid_delme();
// Plans global.path through global.ai_grid from one instance to another: 1 and a smooth path of
// precision 8 when there is a route, else the message "No Path!!" and 0.
int scr_define_path_delme(const gm::Instance& from, const gm::Instance& to);
