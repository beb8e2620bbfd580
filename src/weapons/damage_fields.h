#pragma once
// What a hit reaches on the instance it strikes: shots and explosions lower myhealth, frost
// lowers spd (never below min_speed). The walkers, the turret body and the turret gun carry
// these, so a hit finds them through a cast to the struct, whatever the object is.

#include "runtime/real.h"

struct has_health {
    gm::real myhealth = 0;
};

struct frost_speeds {
    gm::real spd = 0, min_speed = 0, max_speed = 0;
};
