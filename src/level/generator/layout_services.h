#pragma once
// What the layout loop asks of the block library and the block rule chain.

class obj_generate_level;

// Builds the 34 block templates into the store's template sets.
void build_block_templates();
// Runs the block rule chain for the current block: newbaseroomnumber, leftsidepicked.
void choose_block_number(obj_generate_level& self);
