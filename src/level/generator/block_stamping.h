#pragma once
// Stamping one block of the floor (delete_tiles_x_y, in start-up, clears one before).

class obj_generate_level;

// Reads the tile numbers of both template sets of the store (rooms and corridors) for the
// stamps that follow; the build calls it once the templates are built. A template whose text
// is the one its numbers were last read from keeps those numbers.
void load_block_templates();

// Reads the numbers of every template from the fields its grid will hold, once in the
// process, so the first build finds them read as the later ones do; the generator's
// definition calls it.
void read_block_templates_ahead();

// Stamps template baseroomnumber of the kind room_or_corridor (1 rooms, 2 corridors) at
// block (column, row): tiles, cell codes, blocked wall cells and one more block-centre
// record; a pending display_bad_block request marks the block blanked.
void display_room_block(obj_generate_level& self);

// With add_two_doors above 0: tile_to_plot + 600 and add_two_doors - 1; otherwise nothing.
// A stamping helper that nothing calls.
void add_value_if_true_del_me(obj_generate_level& self);

// Frees the 144 path cells of a block, as delete_tiles_x_y frees them, leaving its tiles.
void free_block_path_cells(int column, int row);
