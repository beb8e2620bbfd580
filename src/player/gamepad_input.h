#pragma once
// Reading the gamepad: which pads are connected, which one the game reads, and the copy of
// that pad's buttons and sticks that each reader keeps for itself.

#include "runtime/real.h"

// The pad as its reader last saw it. Face buttons are 1 only in the step they went down;
// the rest is the held state; axes run -1 to 1, left and up negative.
struct gamepad_state {
    gm::real joy_port = 0;
    gm::real joy_A_button = 0;
    gm::real joy_B_button = 0;
    gm::real joy_X_button = 0;
    gm::real joy_Y_button = 0;
    gm::real joy_DPADUP = 0;
    gm::real joy_DPADDOWN = 0;
    gm::real joy_DPADLEFT = 0;
    gm::real joy_DPADRIGHT = 0;
    gm::real joy_ASLLEFTRIGHT = 0;
    gm::real joy_ASLUPDOWN = 0;
    gm::real joy_ASRLEFTRIGHT = 0;
    gm::real joy_ASRUPDOWN = 0;
    gm::real joy_ASLPUSHDOWN = 0;
    gm::real joy_ASRPUSHDOWN = 0;
    gm::real joy_LEFTBUTTON = 0;
    gm::real joy_LEFTTRIGGER = 0;
    gm::real joy_RIGHTBUTTON = 0;
    gm::real joy_RIGHTTRIGGER = 0;
    gm::real joy_SELECTBUTTON = 0;
    gm::real joy_STARTBUTTON = 0;
};

// Refreshes the reader's copy from pad myglobal.gamepad_number, unless the pad is switched
// off (myglobal.gamepad_active not 1) or the game is paused (myglobal.start_pause not 0).
void gamepadInput(gamepad_state& reader);

// Refills myglobal.gamepadsactive (1 per connected slot); gp_num receives the slot count.
void checkGamepads(gm::real& gp_num);

// Once per run: the lowest slot that checkGamepads found connected becomes the one read.
void assignFirstGamePad();

// F1 to F4 choose pad slot 0 to 3 when a pad is there (the developer pad display's keys).
void changeGamePadwithEFkey();
