#pragma once
// The four surround detectors the player keeps 15 pixels right of, left of, above and below
// itself (shown only with the debug visuals), and the player's unused collision box object.

#include "runtime/real.h"

// Puts every detector at its side of (x, y), distance pixels away.
void place_surround_detectors(gm::real x, gm::real y, gm::real distance);

// Adds obj_detectNS1, obj_detectEW1, obj_detectNS2, obj_detectEW2 and obj_playerCollisionBox.
void define_surround_detectors();
