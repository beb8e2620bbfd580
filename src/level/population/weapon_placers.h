#pragma once
// The weapon pick-ups of a floor: for the block being stocked, each weapon in turn (pistol,
// RPG, flamethrower, frostthrower, timed bomb, chucker) may put its pick-up on a free inner
// tile while the floor's quota of that weapon is open.

class floor_stocker;

void add_random_weapons(floor_stocker& self);
