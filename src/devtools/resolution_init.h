#pragma once
// A view size chosen from the display's shape: 960 by 640, 1136 by 640 on a display of ratio
// 1.775, 1024 by 768 on one of four to three. It only computes.

#include "runtime/real.h"

struct resolution_vars {
    gm::real aspect = 0;   // display width over height
    gm::real view_width = 0, view_height = 0;
};

// The choice for the display the game is on; returns 0.
int resolution_init(resolution_vars& self);
// The choice for a display of that size.
void choose_resolution(resolution_vars& self, int display_width, int display_height);
