#pragma once
// The floor's grids: the usability pass, and the tile and block geometry that stamping and
// the repairs share (cell codes in cell_codes.h).

#include "level/generator/cell_codes.h"

class obj_generate_level;

inline constexpr int tiles_per_block = 12;
inline constexpr int tile_pixels = 32;
inline constexpr int block_pixels = tiles_per_block * tile_pixels;

// Usability back in line with the kind: rooms 1, corridors 0, blanked blocks unchanged.
void double_check_flip_unavailable(obj_generate_level& self);
