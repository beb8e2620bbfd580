#pragma once
// The path walker of the developer tools; one per level room, kept across floors.

// Adds obj_path_walker to the object table.
void define_obj_path_walker();
