#pragma once
// Weapon selection and firing from the mouse, the number keys 1 and 3 and the gamepad.
// Firing creates the selected row's shot object at the player; the shot aims itself at the
// crosshair. A shot starts a cool-down of the row's fire delay (alarm 1 clears firing).

#include "runtime/real.h"

class obj_player;

// The held left button: shot, flamethrower flag and stream effect.
void fire_procedure(obj_player& self);
// The held right trigger: a shot without the ammunition and question-box tests.
void gamepad_fire(obj_player& self);
// Sets firing and alarm 1 for a shot of delay steps; a delay of 0 or less locks nothing.
void start_cool_down(obj_player& self, gm::real delay);

// The four switching controls of the mouse and keys.
enum class weapon_switch { wheel_up, key_1, wheel_down, key_3 };
// Changes myglobal.weapon_using by one within the control's bounds, then prints its line.
void switch_weapon(weapon_switch control);
// The gamepad's shoulders, read as held: left goes down to row 1, right up to the weapons
// carried; each tests the row it moves to.
void gamepad_switch_weapon(const obj_player& self);

// The row of the weapon table that myglobal.weapon_using selects (its fraction dropped).
int selected_row();
