#pragma once
// The turrets of a floor: for the block being stocked, the eight turret spots (the corners,
// then the middles of the sides closed in that block) are tried in turn until the block's
// tries are used up; each try may stand a turret there while the floor's quota is open.

class floor_stocker;

void add_random_fixed_enemies(floor_stocker& self);
