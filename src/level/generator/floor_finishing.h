#pragma once
// Finishing a laid-out floor: repairs, stocking, the east-west door cells, the score counter
// and the build time.

class obj_generate_level;

// The last step of the generator's Create event.
void clean_up_and_add_extras_to_level(obj_generate_level& self);
// Blocks the path cell of each east-west locked door and the cell east of it.
void change_floor_to_wall_based_on_door_ew(obj_generate_level& self);
