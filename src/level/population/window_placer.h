#pragma once
// The windows of a floor: every usable room block on the floor's border gets a window in
// the middle of each outer side on which it is closed, turned to lie along that wall.

class floor_stocker;

void add_windows_to_outside(floor_stocker& self);
