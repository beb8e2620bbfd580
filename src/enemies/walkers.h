#pragma once
// The walking enemy and the friendly character as they come onto a floor: their statistics,
// their first state, and the registry check that keeps a killed enemy's place empty.

#include <string>

#include "runtime/instance.h"

// The common parent of the walking enemies and the turret bodies.
class obj_enemy_parent : public gm::Instance {};

// What a walker holds; both kinds start alike and differ in their first state.
struct walker_stats {
    std::string my_id;
    std::string state_text;
    int state = -1;
    gm::real sight_range = 0, attack_range = 0;
    gm::real spd = 0, min_speed = 0, max_speed = 0;
    gm::real myhealth = 0;
    gm::real max_frames = 0;
};

class obj_enemy_room1 : public obj_enemy_parent, public walker_stats {
public:
    void create() override;
};

class obj_goodguy_room1 : public gm::Instance, public walker_stats {
public:
    void create() override;
};

// Adds obj_enemy_parent, obj_enemy_room1 and obj_goodguy_room1 to the object table.
void define_walkers();
