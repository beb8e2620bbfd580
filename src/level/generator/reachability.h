#pragma once
// The reachability test of a freshly built floor, and the rule that counts a failed floor.

#include "runtime/real.h"

class obj_generate_level;

// Routes from the player to every recorded block centre; unreachable blocks are blanked;
// a floor with too many of them, with more than 200 blocks, or with no player is rebuilt.
void all_routes_available(obj_generate_level& self);

// The acceptance rule: the rounded share of failed records is at most restart_percent and
// the floor has at most 200 blocks.
gm::real failed_record_percentage(gm::real failed, gm::real records);
bool floor_accepted(gm::real percentage, gm::real blocks, gm::real restart_percent);

// Counts one failed test of the floor being built. True while the floor may be built again;
// false when this was the tenth failure of the floor, and the game must end.
bool count_failed_floor();

// True once a floor has failed its tenth test: the run is ending.
bool restart_limit_reached();

// The floor being built passed every test: the next floor starts counting afresh.
void floor_passed();

// Writes 0 into the stage table at the current stage and floor, when that cell exists.
void clear_stage_and_level_cell();
