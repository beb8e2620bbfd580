#pragma once
// The aim point of every weapon, from the first weapon on. It follows the pointer (halfway
// to it, at most 120 pixels from the player) or is pushed by the right stick inside a box
// 120 pixels around the player. Shots read its position in their Create event.

#include "player/gamepad_input.h"
#include "runtime/instance.h"

// The Chucker's hand object derives from this, so the crosshair can show its throw power.
struct chucker_power {
    gm::real my_power = 0;
};

class obj_crosshair : public gm::Instance, public gamepad_state {
public:
    void create() override;
    void step() override;
    void draw_end() override;

    gm::real targetmovespeed = 12;
    gm::real maxdist = 120;
    gm::real x_from = 0, y_from = 0, x_to = 0, y_to = 0;
    gm::real dir = 0, len = 0;
};

// The aim point for a player at (px, py) and the pointer at (mx, my), within maxdist.
void aim_at_pointer(obj_crosshair& self, gm::real px, gm::real py, gm::real mx, gm::real my);
// Moves the aim point by the right stick, then keeps it within maxdist of (px, py) per axis.
void aim_with_stick(obj_crosshair& self, gm::real px, gm::real py);

// Creates the crosshair at the player once a weapon is held and none exists.
void display_crosshair();

// Adds obj_crosshair to the object table.
void define_obj_crosshair();
