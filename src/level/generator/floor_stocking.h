#pragma once
// Stocking a laid-out floor: the player first, then the floor-wide tests and passes, then
// everything else block by block, and last the elevator check.

class obj_generate_level;

// The population driver; runs on the generator. Returns early when a rebuild inside it has
// replaced the floor, so a floor is stocked and tested once.
void add_instances(obj_generate_level& self);

// Stamps every room and corridor block numbered 1 to 15 again from its own kind.
void make_sure_corridoors_are_corridors(obj_generate_level& self);

// The elevator check: a floor without the elevators it needs is counted and rebuilt; the
// tenth failure of a floor ends the game. True when the floor passed.
bool check_elevators();
