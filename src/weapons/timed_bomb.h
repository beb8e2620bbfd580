#pragma once
// The timed bomb: dropped at the player's feet, it steps through its countdown sprite one
// frame every half second and then bursts into ten pieces of shrapnel that fly straight at
// random speeds and directions. An enemy or a wall that touches it sets it off at once as the
// selected weapon's impact, without shrapnel; a blocked cell under it removes it.

#include "weapons/weapon_objects.h"

class obj_projectile_timedbomb : public obj_weapon_flight {
public:
    void create() override;
    void alarm_event(int n) override;
    void begin_step() override;
    void collide_enemy(gm::Instance& enemy);
    void collide_wall(gm::Instance& wall);

    gm::real my_sub_images = 0;
    gm::real start_sub_image = 0;
    int piece_of_shrapnal = gm::noone;
    gm::real myx = 0, myy = 0;
};

class obj_projectile_shrapnal_timedbomb : public obj_weapon_flight {
public:
    void begin_step() override;
    void outside_room() override;
    void collide_enemy_a(gm::Instance& enemy);
    void collide_enemy_b(gm::Instance& enemy);
    // Walls stop shrapnel only through the blocked-cell test.
    void collide_wall(gm::Instance&) {}

    gm::real myx = 0, myy = 0;
};

// Adds the bomb and its shrapnel to the object table.
void define_timed_bomb();
