#include "assets/level_tileset.h"

#include <algorithm>
#include <array>

#include "assets/canvas.h"
#include "assets/palette.h"
#include "runtime/platform/texture_store.h"

namespace assets {

namespace {

using namespace toward;

constexpr TileClass W = TileClass::wall, F = TileClass::floor;

// Entry n - 1 is tile n.
constexpr std::array<LevelTile, level_tile_last> level_tiles{{
    {F, 0},                     // 1  plain carpet
    {W, south_east},            // 2  outer corner, floor below-right
    {W, south_west},            // 3  outer corner, floor below-left
    {W, north_east},            // 4  outer corner, floor above-right
    {W, north_west},            // 5  outer corner, floor above-left
    {W, south},                 // 6  top wall
    {W, north},                 // 7  bottom wall
    {W, east},                  // 8  left wall
    {W, west},                  // 9  right wall
    {W, north | east},          // 10 inner corner
    {W, north | west},          // 11 inner corner
    {W, south | east},          // 12 inner corner
    {W, south | west},          // 13 inner corner
    {F, south | west},          // 14 floor's bottom-left corner
    {F, south | east},          // 15 floor's bottom-right corner
    {F, north | west},          // 16 floor's top-left corner
    {F, north | east},          // 17 floor's top-right corner
    {F, west},                  // 18 along a left wall
    {F, east},                  // 19 along a right wall
    {F, south},                 // 20 along a bottom wall
    {F, north},                 // 21 along a top wall
    {F, north_east},            // 22 wall corner diagonally above-right
    {F, north_west},            // 23 wall corner diagonally above-left
    {F, south_east},            // 24 wall corner diagonally below-right
    {F, south_west},            // 25 wall corner diagonally below-left
}};

constexpr int size = level_tile_size;
constexpr int last = size - 1;
constexpr int columns = 8;
constexpr int rows = (level_tile_last + 1 + columns - 1) / columns;
constexpr int far = 1000;   // a distance beyond every band

// Distance in pixels from (x, y) to the nearest of the neighbours in the set: a side's edge,
// or a diagonal's corner point. Every tile measures the same way, so bands and shadows run on
// across tile borders.
int distance_to(uint8_t neighbours, int x, int y) {
    int d = far;
    if (neighbours & north) d = std::min(d, y);
    if (neighbours & south) d = std::min(d, last - y);
    if (neighbours & west) d = std::min(d, x);
    if (neighbours & east) d = std::min(d, last - x);
    if (neighbours & north_west) d = std::min(d, std::max(x, y));
    if (neighbours & north_east) d = std::min(d, std::max(last - x, y));
    if (neighbours & south_west) d = std::min(d, std::max(x, last - y));
    if (neighbours & south_east) d = std::min(d, std::max(last - x, last - y));
    return d;
}

// Office carpet: four 16-pixel carpet squares with a seam, their grain turned a quarter from
// square to square, and a light fleck so that a large floor does not look flat.
rgba carpet(int x, int y) {
    int sx = x % 16, sy = y % 16;
    if (sx == 0 || sy == 0) return palette::floor_line;
    bool across = ((x / 16) + (y / 16)) % 2 == 0;
    int grain = across ? sy : sx;
    double f = grain % 3 == 0 ? 0.95 : 1.0;
    unsigned h = static_cast<unsigned>(x * 73 + y * 151) * 2654435761u;
    if ((h >> 27) == 0) f *= 1.04;
    else if ((h >> 27) == 1) f *= 0.96;
    return shade(palette::floor, f);
}

// The wall's shadow on the carpet beside it, darkest at the wall.
constexpr std::array<double, 6> shadow_profile{0.66, 0.74, 0.81, 0.87, 0.92, 0.96};

void paint_floor(Canvas& canvas, int ox, int oy, uint8_t walls) {
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            rgba c = carpet(x, y);
            int d = distance_to(walls, x, y);
            if (d < static_cast<int>(shadow_profile.size())) c = shade(c, shadow_profile[d]);
            canvas.pixel(ox + x, oy + y, c);
        }
}

// A wall seen from above: a dark edge where it meets the floor, a lighter top band beside
// it, then the wall's body with a faint hatch.
constexpr int band_width = 7;

void paint_wall(Canvas& canvas, int ox, int oy, uint8_t floors) {
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int d = distance_to(floors, x, y);
            rgba c;
            if (d == 0) c = palette::ink;
            else if (d == 1) c = shade(palette::wall_top, 1.18);
            else if (d < band_width) c = palette::wall_top;
            else if (d == band_width) c = shade(palette::wall, 0.8);
            else c = (x + y) % 8 == 0 ? shade(palette::wall, 0.88) : palette::wall;
            canvas.pixel(ox + x, oy + y, c);
        }
}

}  // namespace

std::optional<LevelTile> level_tile(int number) {
    if (number < 1 || number > level_tile_last) return std::nullopt;
    return level_tiles[static_cast<size_t>(number - 1)];
}

void register_level_tileset() {
    Canvas image(columns * size, rows * size);   // tile 0 and the unused slots stay clear
    for (int number = 1; number <= level_tile_last; ++number) {
        const LevelTile& tile = level_tiles[static_cast<size_t>(number - 1)];
        int ox = number % columns * size, oy = number / columns * size;
        if (tile.kind == TileClass::wall) paint_wall(image, ox, oy, tile.neighbours);
        else paint_floor(image, ox, oy, tile.neighbours);
    }
    gm::tileset_define(level_tileset, size, size, image.width(), image.height(), image.data());
}

}  // namespace assets
