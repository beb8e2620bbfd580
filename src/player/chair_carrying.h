#pragma once
// Carrying an office chair: Shift picks up the chair nearest the player when it lies within
// 20 pixels; while Shift is held a carrier with the chair's picture stands one sprite width
// ahead of the avatar; the release puts a new chair down at the carrier's place.

class obj_player;

void chair_grab(obj_player& self);        // Shift pressed
void chair_follow(obj_player& self);      // Shift held
void chair_put_down(obj_player& self);    // Shift released

// Adds obj_no_grab_object (the carrier) and obj_to_change_on_drop to the object table.
void define_chair_carrying_objects();
