#pragma once
// The turret body's four states (idle, scanning its arc, locking on, attacking), the gradual
// turn of its gun toward a target and the switches that let the gun fire or hold.

#include "runtime/real.h"

// Turns gun.my_angle toward target (instances or objects) at rate hundred-thousandths of a
// degree per microsecond of delta_time, stopping within a tolerance set by accuracy (1 or
// more: 1.5 degrees). -1 when either is gone, with nothing changed; else 0.
gm::real scr_gradually_turn(int gun, int target, gm::real rate, gm::real accuracy);

// Adds the four turret states to the script table.
void define_turret_states();
