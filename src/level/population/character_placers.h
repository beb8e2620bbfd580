#pragma once
// The walking enemies and friendly characters of a floor: in a block that is not in the
// floor's last block column or row, an enemy and then a friendly character may each stand on
// an inner tile while the floor's quota of its kind is open.

class floor_stocker;

void add_random_npcs(floor_stocker& self);
