#pragma once
// Moving the player with the gamepad: the d-pad and the left stick, eight directions each,
// at global.spd times playerspeed, stopping at walls. Each move sets global.spd afresh:
// 0.75 on a diagonal, 1 on a straight move.

class obj_player;

void input_move_dpad(obj_player& self);
// A stick axis counts as a direction when its magnitude exceeds 0.5.
void input_move_analog(obj_player& self);
