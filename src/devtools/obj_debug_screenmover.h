#pragma once
// The camera mover of the debug keys; one per level room, kept across floors.

// Adds obj_debug_screenmover to the object table.
void define_obj_debug_screenmover();
