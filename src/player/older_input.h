#pragma once
// The older input layer, kept beside the pad code it leans on; nothing in the game calls it.

#include "player/gamepad_input.h"

// myglobal.keyboard_active, gamepad_active and mouse_active to 0 / to 1.
void disablePlayerInput();
void enablePlayerInput();

// The caller's copies of the keys that keysUsedInGame combines.
struct older_key_states {
    gm::real keyleft1 = 0, keyleft2 = 0, keyleft3 = 0;
    gm::real keyright1 = 0, keyright2 = 0, keyright3 = 0;
    gm::real keyup1 = 0, keyup2 = 0, keyup3 = 0;
    gm::real keydown1 = 0, keydown2 = 0, keydown3 = 0;
    gm::real keyloop_de_loop1 = 0, keyloop_de_loop2 = 0;
    gm::real keyfire_button1 = 0, keyfire_button2 = 0;
};

// Six combined key states in the store (myglobal.keyleft ... keyfire_button): the sum of the
// caller's copies of their keys, at most 1. The arrow keys count only while
// myglobal.position_mode is 0; fire counts presses (Ctrl, Enter), the others held keys.
void keysUsedInGame(older_key_states& caller);

// The caller of playerInputControl: the pad state and the keys it clears.
struct older_input_caller : gamepad_state {
    gm::real key_left = 0, key_right = 0, key_up = 0, key_down = 0;
    gm::real key_fire_button = 0, key_loop_de_loop = 0;
    gm::real key_offset_posx = 0, key_offset_negx = 0, key_offset_posy = 0, key_offset_negy = 0;
    gm::real key_increase_edit_enemy = 0, key_decrease_edit_enemy = 0;
};

// Clears the caller's keys and pad buttons, reads the pad, and writes the pointer, the room
// and port sizes and (while each device is active) the keyboard's and the d-pad's axes into
// the store.
void playerInputControl(older_input_caller& caller);
