#pragma once
// The instance that stocks a floor: the generator is one. The placers run on it and talk
// through these variables, as the rest of the floor build does; this is all of the generator
// that stocking sees.

#include "runtime/instance.h"
#include "runtime/real.h"

class floor_stocker : public gm::Instance {
public:
    using real = gm::real;

    // True once a nested floor rebuild has replaced the floor this instance was building:
    // what is left of this build must not touch the new floor.
    bool superseded() const { return is_destroyed(); }

    // ---- The current block, shared with the layout loop, stamping and repairs.
    real column = 0, row = 0;
    real blockcolumn = 0, blockrow = 0;
    real baseroomsize = 0;
    real rooms_across = 0, rooms_down = 0;

    // ---- The stocking passes.
    real times_to_run = 0, dump_runs = 0;
    real row_instances = 0, column_instances = 0;
    real current_screen_room_or_corridor = 0, current_screen_block = 0, room_usable = 0;
    real more_random = 0;
    int objld = -1;

    // ---- The placers' own.
    // Weapon pick-ups: the chosen spot.
    real my_x = 0, my_y = 0;
    // Turrets: the spot tested, and the settings carrier made last.
    real check_x = 0, check_y = 0;
    int dataID = gm::noone;
    // Doors: the side drawn and the tile of each side.
    real c_side = 0, ls = 0, rs = 0;
    real c_top = 0, ts = 0, bs = 0;
    // Elevators: the half of the top row drawn.
    real side = 0;
    // Furniture.
    real roc = 0, iru = 0, rot = 0;
    real deskx = 0, desky = 0;
    int desk1 = gm::noone;
    real new_angle = 0;
    // Windows.
    real screen_width = 0, screen_height = 0;
    real brc = 0, chance_if_window = 0;
    real windowx = 0, windowy = 0;
    int win_t = gm::noone, win_s_l = gm::noone, win_b = gm::noone, win_r_s = gm::noone;
};
