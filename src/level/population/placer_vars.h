#pragma once
// The generator's own variables that only the placers use; the generator carries them so
// that every placer reads and writes them as its own, as the rest of the floor build does.

#include "runtime/instance.h"
#include "runtime/real.h"

struct placer_vars {
    using real = gm::real;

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
