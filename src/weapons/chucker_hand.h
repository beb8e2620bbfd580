#pragma once
// The Chucker's thrower, which firing creates: while the Chucker stays selected it draws a
// red aim line from the player to the crosshair; holding the right button charges the throw
// and releasing it throws one grenade (at most three in the room) from the player toward the
// crosshair with the charge as its speed. Selecting another weapon removes it.

#include "player/obj_crosshair.h"
#include "runtime/instance.h"

class obj_chucker_hand : public gm::Instance, public chucker_power {
public:
    void create() override;
    void mouse_event(const gm::MouseEvent& e) override;
    void draw() override;

    gm::real start_x_pos = 0, start_y_pos = 0;
    gm::real end_x_pos = 0, end_y_pos = 0;
    gm::real max_power = 20;
    gm::real power_increase_speed = 0.3;
    gm::real amt_inst = 0;
    int chucking = gm::noone;
    gm::real one_tenth = 0;
    gm::real i = 0;

private:
    void take_aim();
    void charge();
    void throw_grenade();
};

// Adds obj_chucker_hand to the object table.
void define_chucker_hand();
