#pragma once
// The swipe keys of a floor: for the block being stocked, each colour in turn (yellow, green,
// red, blue) may put its key on an inner tile while the floor's quota of that colour is open.

class floor_stocker;

void add_random_keys(floor_stocker& self);
