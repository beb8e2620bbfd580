#pragma once
// The locked doors of a floor: for the block being stocked, the four EW doors (north or south
// opening) and then the four SW doors (west or east opening), yellow, green, red, blue, may
// each close an opening while the block has no door yet and the kind's quota is open.

class floor_stocker;

void add_random_doors(floor_stocker& self);
