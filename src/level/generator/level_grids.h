#pragma once
// The floor's grids: cell codes of the tile grid, the usability pass, and the tile and
// block geometry that stamping and the repairs share.

#include "runtime/real.h"

class obj_generate_level;

inline constexpr int cell_wall = -6;    // a wall tile: tile numbers 2 to 13
inline constexpr int cell_floor = -5;   // any other stamped tile
inline constexpr int cell_unset = 0;    // never stamped

inline constexpr int tiles_per_block = 12;
inline constexpr int tile_pixels = 32;
inline constexpr int block_pixels = tiles_per_block * tile_pixels;

// Tile numbers 2 to 13 are walls; every other number is floor.
inline bool is_wall_tile(gm::real tile) { return tile >= 2 && tile <= 13; }

// Usability back in line with the kind: rooms 1, corridors 0, blanked blocks unchanged.
void double_check_flip_unavailable(obj_generate_level& self);
