#pragma once
// The debug keys and their help text; one per level room, kept across floors.

// Adds obj_debug_text_keys to the object table.
void define_obj_debug_text_keys();
