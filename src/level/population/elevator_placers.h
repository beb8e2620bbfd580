#pragma once
// The elevators of a floor: the up elevator goes into the first block that takes it, then
// (from the second floor of a stage on) the down elevator into a later one; each against the
// block's top wall, never in the block row, block column or kind of block of the last
// elevator of its kind.

class floor_stocker;

void add_random_elevators(floor_stocker& self);
