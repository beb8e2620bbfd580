#pragma once
// The level tileset: the tiles the floor's block templates are stamped with. Tile 1 is plain
// carpet, 2 to 13 are walls and 14 to 25 are carpet along walls. Each wall tile knows on which
// sides the floor lies, each floor-along-wall tile on which sides the wall lies, and is
// painted accordingly, so that laid side by side they join into rooms and corridors.

#include <cstdint>
#include <optional>

namespace assets {

inline constexpr int level_tileset = 2;
inline constexpr int level_tile_size = 32;
inline constexpr int level_tile_last = 25;

// Neighbour directions as bits: the four sides, then the four diagonals.
namespace toward {
inline constexpr uint8_t north = 1, east = 2, south = 4, west = 8;
inline constexpr uint8_t north_east = 16, south_east = 32, south_west = 64, north_west = 128;
}  // namespace toward

enum class TileClass { floor, wall };

struct LevelTile {
    TileClass kind;
    // A wall: the directions in which the floor lies. A floor tile: the directions in which a
    // wall lies. Zero for plain carpet.
    uint8_t neighbours;
};

// What tile number 1 to 25 shows; nothing for any other number.
std::optional<LevelTile> level_tile(int number);

// Paints and registers the tileset under level_tileset.
void register_level_tileset();

}  // namespace assets
