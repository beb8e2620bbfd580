#pragma once
// What the layout loop asks of the block library and the block rule chain.

class obj_generate_level;

// Builds the 34 block templates into myglobal().rooms and myglobal().corridors.
void build_block_templates();
// Chooses the current block's number into newbaseroomnumber (may set leftsidepicked).
void choose_block_number(obj_generate_level& self);

// Block numbers by their open sides, and the sides of a number.
bool opens_north(int block);
bool opens_east(int block);
bool opens_south(int block);
bool opens_west(int block);
