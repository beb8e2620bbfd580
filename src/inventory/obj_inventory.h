#pragma once
// The array inventory of keys and weapons; one per level room.

// Adds obj_inventory to the object table.
void define_obj_inventory();
