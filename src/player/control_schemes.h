#pragma once
// The keyboard side of player control: the two movement schemes that C switches between
// (kept by number in myglobal.move_script), the C switch and the I key.

#include "runtime/real.h"

class obj_player;

namespace control_scheme {
inline constexpr int input_move_keyboard = 118;   // "WASD to Move"
inline constexpr int input_move_w_key = 119;      // "W Move / Mouse Direct"
}  // namespace control_scheme

// WASD: a straight move of playerspeed per held key through move; the diagonals face
// 45, 320, 235 and 135 degrees. Only while myglobal.playercanmove is 1.
void input_move_keyboard(obj_player& self);
// W walks toward the pointer at 4 pixels a step; the player faces the pointer.
void input_move_w_key(obj_player& self);
// C flips myglobal.move_script between the two schemes; the player stops where it is.
void change_control_mechanism(obj_player& self);
// I shows or hides the inventory strip.
void inventory_on_off();
// A plain WASD mover of 10 pixels a step (no scheme number refers to it).
void input_move_basic_wasd_delme(obj_player& self);

// Puts both schemes into the script table under their numbers.
void define_control_schemes();
