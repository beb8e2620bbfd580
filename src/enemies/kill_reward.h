#pragma once
// What a kill pays and how the dead enemy or turret leaves: 100 on the score target, one to
// five coins around it, its place marked used in the registry, then it becomes an explosion.

#include "runtime/instance.h"

// Score, coins and the registry mark, run in the dying instance; it then becomes an explosion
// in place (become_death_explosion of the weapons).
void pay_kill(gm::Instance& self);
