#pragma once
// The flame and frost shots: small shots fired every step toward a point scattered along the
// diagonal through the crosshair, which do the damage while the particle stream shows the
// flames or frost. A shot ends in a blocked cell, at the view's edge, at a wall, on a hit, on
// leaving the room, or beyond its weapon's reach. The frost shot also slows the enemies it
// hits while the frostthrower is still selected.

#include "weapons/weapon_objects.h"

class stream_shot : public obj_weapon_flight {
public:
    void create() override;
    void begin_step() override;
    void outside_room() override;
    void collide_wall(gm::Instance& wall);
    // The hit rule: damage, then the impact object without its events.
    void collide_hit(gm::Instance& target);

    gm::real jitter = 0;
    gm::real angle_of_flames = 0;
    gm::real myx = 0, myy = 0;

protected:
    virtual int weapon_row() const = 0;
};

class obj_projectile_flamethrower : public stream_shot {
protected:
    int weapon_row() const override { return 3; }
};

class obj_projectile_frostthrower : public stream_shot {
public:
    void collide_enemy_a(gm::Instance& enemy);

protected:
    int weapon_row() const override { return 4; }
};

// Adds the two shot objects to the object table.
void define_stream_shots();
