#pragma once
// The fixed turret as it comes onto a floor: the settings carrier that the placer fills, the
// body that reads it, and the gun that the body stands on its own spot. A turret killed on an
// earlier build of the floor (its place marked in the registry) removes body and gun at once.

#include <string>

#include "runtime/instance.h"
#include "enemies/walkers.h"

// Parent of every part of a turret; tearing a floor down removes every instance of it.
class obj_turret_parent : public obj_enemy_parent {};
class obj_fixed_enemy_parent : public obj_turret_parent {};

class obj_turretData : public gm::Instance {
public:
    void create() override;

    std::string passed_my_position_disp;
    gm::real passed_my_angle = 0, passed_my_min_angle = 0, passed_my_max_angle = 0;
    gm::real passed_turn_speed = 0;
    gm::real passed_sight_range = 0, passed_attack_range = 0;
};

class obj_turretBase : public obj_fixed_enemy_parent {
public:
    void create() override;

    std::string my_id;
    std::string state_text;
    int state = -1;
    gm::real sight_range = 0, attack_range = 0;
    gm::real spd = 0, min_speed = 0, max_speed = 0;
    gm::real myhealth = 0;
    int my_turretGun = gm::noone;
};

class obj_turretGun : public obj_turret_parent {
public:
    void create() override;

    std::string my_id;
    std::string my_position_disp;
    gm::real my_angle = 0, my_min_angle = 0, my_max_angle = 0;
    gm::real increase_speed = 0;
    gm::real myhealth = 0;
    gm::real able_to_fire = 0, in_zone = 0;
    gm::real step_countdown = 0, fire_rate_set = 0;
    gm::real clock_or_counter = 0;
    int projectile = gm::noone;
};

// Adds the turret parents, the carrier, the body and the gun to the object table.
void define_turrets();
