#pragma once
// Stocking a laid-out floor: the player first, then the floor-wide tests and passes, then
// everything else block by block, and last the elevator check.

class obj_generate_level;

// The population driver; runs on the generator. Returns early when a rebuild inside it has
// replaced the floor, so a floor is stocked and tested once.
void add_instances(obj_generate_level& self);

// Places obj_player and obj_realplayer_debug in the current block when it qualifies.
void add_instances_players(obj_generate_level& self);

// The elevator check: a floor without the elevators it needs is counted and rebuilt.
// True when the floor passed (or the check did not apply).
bool check_elevators();
