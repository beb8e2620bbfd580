#pragma once
// Stocking a laid-out floor: the player first, then the floor-wide tests and passes, then
// everything else block by block, and last the elevator check.

class obj_generate_level;

// The population driver; runs on the generator. Returns early when a rebuild inside it has
// replaced the floor, so a floor is stocked and tested once.
void add_instances(obj_generate_level& self);

// Two more scripts of the driver's family: no arguments, nothing done, nothing calls them.
// (The floor's lights and controllers are made elsewhere: the controllers by create_room.)
void add_lighting_instances();
void add_controller_instances();

// Places obj_player and obj_realplayer_debug in the current block when it qualifies.
void add_instances_players(obj_generate_level& self);

// The elevator check: a floor without the elevators it needs is counted and rebuilt; the
// tenth failure of a floor ends the game. True when the floor passed.
bool check_elevators();
