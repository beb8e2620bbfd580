#pragma once
// The physics-driven state family: a physics-enabled character that idles, wanders or chases
// toward a random point of the room by writing its body's position, stalls, and picks its
// next state on a timer; the friendly copies behave alike under their own names. No floor
// places a host: obj_physics_enemy stands only in the physics test room.

#include "runtime/instance.h"
#include "runtime/real.h"

// What a host of the family holds.
class obj_physics_enemy : public gm::Instance {
public:
    void create() override;
    void step() override;

    int state = -1;
    gm::real spd = 0;
    gm::real targetx = 0, targety = 0;
};

// The sight test the family calls: it tests nothing and returns 0.
gm::real scr_check_for_player();

// Adds the family's scripts and obj_physics_enemy (physics-enabled) to the table.
void define_physics_states();

// Adds the test room "physics_enemy_test": a physics world and three hosts. Returns its index.
int add_physics_test_room();
