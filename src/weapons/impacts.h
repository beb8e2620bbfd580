#pragma once
// The three objects a shot, bomb, grenade, fragment or dead enemy turns into: nothing
// (obj_noexplosion goes at once), a small explosion that hurts the first enemy it touches,
// and a big explosion that only shows. Both explosions end with their animation.

#include "weapons/weapon_objects.h"

class obj_noexplosion : public obj_weapon_flight {
public:
    void create() override;
};

class obj_explosion : public obj_weapon_flight {
public:
    void create() override;
    void animation_end() override;
    void collide_enemy(gm::Instance& enemy);
};

class obj_big_explosion : public obj_weapon_flight {
public:
    void create() override;
    void animation_end() override;
};

// A dying enemy or turret becomes an obj_explosion in place (no events run), set going at the
// explosion's own pace from its first frame, so that it animates and ends like any other.
gm::Instance* become_death_explosion(gm::Instance& dying);

// Adds the three objects to the object table.
void define_impacts();
