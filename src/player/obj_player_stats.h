#pragma once
// The player-statistics object of the older player template; one per level room. It clamps
// hp at 0 and refills stamina by 1 a step up to its maximum.

#include "runtime/instance.h"

class obj_player_stats : public gm::Instance {
public:
    void create() override;
    void step() override;

    gm::real hp = 5, maxhp = 5;
    gm::real stamina = 10, maxstamina = 10;
    gm::real expr = 0, maxexpr = 3;   // experience, and what the next level needs
    gm::real level = 1;
    gm::real attack = 1;
};

// Adds obj_player_stats to the object table.
void define_obj_player_stats();
