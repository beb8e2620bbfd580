#pragma once
// The codes of the tile grid and the tile-number ranges they come from. Stamping writes
// cell_wall under tile numbers 2 to 13 and cell_floor under every other number (1 plain
// floor, 14 to 25 floor beside a wall); a cell no stamp has reached keeps cell_unset.

#include "runtime/real.h"

inline constexpr int cell_wall = -6;
inline constexpr int cell_floor = -5;
inline constexpr int cell_unset = 0;

inline constexpr int tile_plain_floor = 1;
inline constexpr int first_wall_tile = 2;   // 2-5 outer corners, 6-9 straight walls, 10-13 inner corners
inline constexpr int last_wall_tile = 13;
inline constexpr int first_wall_side_floor_tile = 14;
inline constexpr int last_wall_side_floor_tile = 25;

inline constexpr bool is_wall_tile(gm::real tile) { return tile >= first_wall_tile && tile <= last_wall_tile; }

inline constexpr int cell_code_for_tile(gm::real tile) { return is_wall_tile(tile) ? cell_wall : cell_floor; }
