#pragma once
// What a kill pays and how the dead enemy or turret leaves: 100 on the score target, one to
// five coins around it, its place marked used in the registry, then it becomes an explosion.

#include "runtime/instance.h"

// Score, coins and the registry mark, run in the dying instance.
void pay_kill(gm::Instance& self);
// Turns the dying instance into an obj_explosion in place without running any event. self
// must not be used afterwards.
void become_explosion(gm::Instance& self);
