#pragma once
// Markers laid over a built floor to inspect its block layout by eye: a room or corridor marker
// at every block's corner, a "bad box" where a block's usable flag disagrees with its kind, and
// the left-wall window of one block as the floor's window placement would put it.

#include "runtime/real.h"

// The caller's variables that show_rooms_vs_corridors overwrites.
struct block_marker_vars {
    gm::real baseroomsize = 0, rooms_across = 0, rooms_down = 0;
    gm::real row = 0, column = 0;
    gm::real roomorcorridor = 0, roomuu = 0;
    gm::real xpos = 0, ypos = 0;
};

// The caller's variables that show_available_vs_unavailable reads (the block being visited)
// and writes.
struct window_marker_vars {
    gm::real chance_if_window = 0, room_or_corridor = 0, baseroomnumber = 0, row = 0, column = 0;
    gm::real screen_width = 0, screen_height = 0, baseroomsize = 0, rooms_across = 0, rooms_down = 0;
    gm::real brc = 0, windowx = 0, windowy = 0;
    gm::real win_s_l = 0;   // the window made, when one was
};

void show_rooms_vs_corridors(block_marker_vars& self);
void show_available_vs_unavailable(window_marker_vars& self);

// Adds the seven marker objects to the object table.
void define_level_grid_markers();
