#pragma once
// The camera mover of the debug keys; one per level room, kept across floors. A held arrow key
// moves view 0's camera 10 pixels per step while its edge has room left in that direction.

// Adds obj_debug_screenmover to the object table.
void define_obj_debug_screenmover();
