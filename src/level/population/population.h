#pragma once
// The stocking scripts that place the player, and two more of the driver's family. The
// driver itself runs the passes on the generator (see level/generator/floor_stocking.h).

class floor_stocker;

// Two more scripts of the driver's family: no arguments, nothing done, nothing calls them.
// (The floor's lights and controllers are made elsewhere: the controllers by create_room.)
void add_lighting_instances();
void add_controller_instances();

// Places obj_player and obj_realplayer_debug in the current block when it qualifies.
void add_instances_players(floor_stocker& self);
