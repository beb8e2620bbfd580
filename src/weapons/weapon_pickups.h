#pragma once
// The six weapon pick-ups. A pick-up of a weapon collected before removes itself as it is
// made; walked over, it puts its item into the array inventory, makes its weapon available
// and selected, names itself at the player and goes. With no free inventory cell it is left
// lying and nothing is granted.

#include "runtime/instance.h"

// Parent of the pick-ups; tearing a floor down removes every instance of it.
class obj_all_weapons : public gm::Instance {};

class weapon_pickup : public obj_all_weapons {
public:
    void create() override;
    void collide_player(gm::Instance& player);
};

class obj_pistol : public weapon_pickup {};
class obj_rpg : public weapon_pickup {};
class obj_flamethrower : public weapon_pickup {};
class obj_frostthrower : public weapon_pickup {};
class obj_timedbomb : public weapon_pickup {};
class obj_chucker : public weapon_pickup {};

// Adds obj_all_weapons and the six pick-ups to the object table.
void define_weapon_pickups();
