#pragma once
// The weapons' objects in flight share one parent, so that tearing a floor down can remove
// every shot, bomb, grenade, fragment, explosion and particle effect at once.

#include "runtime/instance.h"

class obj_weapon_flight : public gm::Instance {};

// Adds the parent and every shot, impact, bomb, grenade, thrower and effect object, with
// obj_nobullet and obj_noweapon, to the object table.
void define_weapon_objects();
