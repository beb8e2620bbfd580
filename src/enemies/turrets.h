#pragma once
// The fixed turret: the settings carrier that the placer fills, the body that reads it and
// runs the turret's states, the gun that the body stands on its own spot and that fires, and
// the gun's bullet. A turret killed on an earlier build of the floor (its place marked in the
// registry) removes body and gun at once.

#include <string>

#include "weapons/damage_fields.h"
#include "enemies/walkers.h"
#include "runtime/instance.h"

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

class obj_turretBase : public obj_fixed_enemy_parent, public has_health, public frost_speeds {
public:
    void create() override;
    void step() override;
    void draw_end() override;

    std::string my_id;
    std::string state_text;
    int state = -1;
    gm::real sight_range = 0, attack_range = 0;
    int my_turretGun = gm::noone;
    // Written by the state scripts.
    gm::real chance_of_moving = 0;   // the idle roll
    gm::real shall_I_change = 0;     // the scanning roll
    gm::real new_angle = 0;          // the player's direction next to the gun's angle
    gm::real fire_rate = 0;          // the delay rolled for the next shot
    int actual_turret = gm::noone;   // the gun, as the firing switches last found it
    gm::real x_offset = 0;
};

class obj_turretGun : public obj_turret_parent, public has_health {
public:
    void create() override;
    void step() override;
    void draw_end() override;

    std::string my_id;
    std::string my_position_disp;
    gm::real my_angle = 0, my_min_angle = 0, my_max_angle = 0;
    gm::real increase_speed = 0;
    gm::real able_to_fire = 0, in_zone = 0;
    gm::real step_countdown = 0, fire_rate_set = 0;
    gm::real clock_or_counter = 0;   // sweep direction: 1 toward my_max_angle, 0 toward my_min_angle
    int projectile = gm::noone;
    gm::real x_offset = 0;
};

// The turret's bullet: flies straight by speed and direction, through walls, until it
// touches the player or leaves the room.
class obj_projectile : public gm::Instance {
public:
    void outside_room() override;
    void collide_player(gm::Instance& other);
};

// Adds the turret parents, the carrier, the body, the gun and the bullet to the object table.
void define_turrets();
