#pragma once
// The pistol shot and the rocket: fired at the player toward the crosshair at the selected
// weapon's shot speed, they fly straight until they leave the view, enter a blocked cell,
// touch a wall, hit an enemy or a friendly character, or leave the room. The pistol shot
// vanishes at walls and blocked cells; the rocket explodes there.

#include "weapons/weapon_objects.h"

// Where shots aim: the crosshair, or the pointer while there is none yet (the step of the
// first pick-up, before the player has made its crosshair).
void aim_point(gm::real& x, gm::real& y);

class straight_shot : public obj_weapon_flight {
public:
    void create() override;
    void begin_step() override;
    void outside_room() override;

    gm::real myx = 0, myy = 0;

protected:
    // What the shot does on a blocked cell (the view-edge test has already passed).
    virtual void on_blocked_cell() = 0;
};

class obj_projectile_pistol : public straight_shot {
public:
    void collide_enemy(gm::Instance& enemy);
    void collide_wall(gm::Instance& wall);

protected:
    void on_blocked_cell() override;
};

class obj_projectile_rpg : public straight_shot {
public:
    void collide_enemy_a(gm::Instance& enemy);
    void collide_enemy_b(gm::Instance& enemy);
    void collide_wall(gm::Instance& wall);

protected:
    void on_blocked_cell() override;
};

// Adds the two shot objects to the object table.
void define_shots();
