// The level tileset drawn through the headless renderer: every tile checked by its pixels,
// then a small office floor of rooms and corridors laid out of the tiles as blocks are.
#include "assets/level_tileset.h"

#include <array>
#include <string>
#include <vector>

#include "runtime/camera.h"
#include "runtime/layers.h"
#include "runtime/platform/headless_runner.h"
#include "runtime/platform/platform_fixture.h"

namespace gm::testing {
namespace {

using namespace assets::toward;
using assets::TileClass;

constexpr int tile = assets::level_tile_size;

// Walls are blue-grey, the carpet is beige: blue against red tells them apart even in the
// dark edges and shadows.
bool wall_coloured(Rgba p) { return p.b > p.r; }
bool floor_coloured(Rgba p) { return p.r > p.b; }
int brightness(Rgba p) { return p.r + p.g + p.b; }

struct Direction {
    uint8_t bit;
    int dx, dy;   // towards that neighbour
};
constexpr std::array<Direction, 8> directions{{{north, 0, -1},
                                               {east, 1, 0},
                                               {south, 0, 1},
                                               {west, -1, 0},
                                               {north_east, 1, -1},
                                               {south_east, 1, 1},
                                               {south_west, -1, 1},
                                               {north_west, -1, -1}}};

// A pixel `inset` pixels in from the tile's edge (or corner) facing the direction.
std::pair<int, int> probe(const Direction& d, int inset) {
    auto along = [&](int step) { return step < 0 ? inset : step > 0 ? tile - 1 - inset : tile / 2; };
    return {along(d.dx), along(d.dy)};
}

// A diagonal probe lies in the band of a side next to it; only lone diagonals say anything.
bool probe_is_telling(const Direction& d, uint8_t expected) {
    if (d.dx == 0 || d.dy == 0) return true;
    uint8_t horizontal = d.dx < 0 ? west : east, vertical = d.dy < 0 ? north : south;
    return !(expected & (horizontal | vertical));
}

struct Expected {
    int number;
    TileClass kind;
    uint8_t towards;   // walls: where the floor is; floor: where the wall is
};
constexpr TileClass W = TileClass::wall, F = TileClass::floor;
// Written from the tile rule: which neighbours make each number.
constexpr std::array<Expected, 25> expected_tiles{{
    {1, F, 0},           {2, W, south_east},    {3, W, south_west},    {4, W, north_east},
    {5, W, north_west},  {6, W, south},         {7, W, north},         {8, W, east},
    {9, W, west},        {10, W, north | east}, {11, W, north | west}, {12, W, south | east},
    {13, W, south | west}, {14, F, south | west}, {15, F, south | east}, {16, F, north | west},
    {17, F, north | east}, {18, F, west},       {19, F, east},         {20, F, south},
    {21, F, north},      {22, F, north_east},   {23, F, north_west},   {24, F, south_east},
    {25, F, south_west},
}};

class LevelTileset : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        assets::register_level_tileset();
    }
    // A tilemap of the level tileset on a fresh layer at the room's origin.
    int tilemap(int width, int height) {
        int layer = layer_create(0, "roomTileLayer");
        return layer_tilemap_create(layer, 0, 0, assets::level_tileset, width, height);
    }
    Rgba tile_pixel(int number, int x, int y) const { return pixel((number - 1) * tile + x, y); }
};

TEST_F(LevelTileset, EveryTileShowsItsClassOnTheSidesItsRuleNames) {
    ASSERT_TRUE(tileset_exists(assets::level_tileset));
    start();
    int map = tilemap(assets::level_tile_last, 1);
    for (int n = 1; n <= assets::level_tile_last; ++n) tilemap_set(map, n, n - 1, 0);
    frames();

    for (const Expected& e : expected_tiles) {
        SCOPED_TRACE("tile " + std::to_string(e.number));
        auto table = assets::level_tile(e.number);
        ASSERT_TRUE(table.has_value());
        EXPECT_EQ(table->kind, e.kind);
        bool wall = e.kind == TileClass::wall;
        for (int y = 0; y < tile; ++y)
            for (int x = 0; x < tile; ++x) {
                Rgba p = tile_pixel(e.number, x, y);
                ASSERT_TRUE(wall ? wall_coloured(p) : floor_coloured(p)) << "pixel " << x << "," << y;
            }
        // Walls: a light top band on each floor side, plain body elsewhere. Floor: the wall's
        // shadow on each wall side, the plain carpet of tile 1 elsewhere.
        Rgba body = tile_pixel(e.number, 17, 16);
        for (const Direction& d : directions) {
            if (!probe_is_telling(d, e.towards)) continue;
            bool facing = (e.towards & d.bit) != 0;
            SCOPED_TRACE("direction bit " + std::to_string(d.bit));
            if (wall) {
                auto [x, y] = probe(d, 3);
                int lift = brightness(tile_pixel(e.number, x, y)) - brightness(body);
                if (facing) EXPECT_GT(lift, 60);
                else EXPECT_LT(lift, 20);
            } else {
                auto [x, y] = probe(d, 1);
                int dark = brightness(tile_pixel(1, x, y)) - brightness(tile_pixel(e.number, x, y));
                if (facing) EXPECT_GT(dark, 60);
                else EXPECT_EQ(dark, 0);
            }
        }
    }
}

TEST_F(LevelTileset, OtherNumbersHaveNoTile) {
    EXPECT_FALSE(assets::level_tile(0).has_value());
    EXPECT_FALSE(assets::level_tile(26).has_value());
    EXPECT_FALSE(assets::level_tile(-1).has_value());
}

// ---- A sample floor laid out as the generator lays it: 12 x 12 blocks, each a room (a wall
// ring with gaps) or a corridor (two-wide lanes to its centre), tiled by the tile rule.

constexpr int block = 12;

enum class Kind { room, corridor };
struct Block {
    Kind kind;
    uint8_t open;   // sides the block opens on
};

using Cells = std::array<std::array<bool, block>, block>;   // [y][x]: walkable

Cells open_cells(const Block& b) {
    Cells open{};
    auto mark = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) open[y][x] = true;
    };
    if (b.kind == Kind::room) {
        mark(1, 1, 10, 10);
        if (b.open & north) mark(5, 0, 6, 0);
        if (b.open & south) mark(5, 11, 6, 11);
        if (b.open & west) mark(0, 5, 0, 6);
        if (b.open & east) mark(11, 5, 11, 6);
        return open;
    }
    bool dead_end = b.open == north || b.open == east || b.open == south || b.open == west;
    if (b.open & north) mark(5, 0, 6, dead_end ? 10 : 6);
    if (b.open & south) mark(5, dead_end ? 1 : 5, 6, 11);
    if (b.open & west) mark(0, 5, dead_end ? 10 : 6, 6);
    if (b.open & east) mark(dead_end ? 1 : 5, 5, 11, 6);
    return open;
}

// The tile whose rule matches a cell's neighbourhood inside its block.
int tile_for(const Cells& open, int x, int y) {
    auto is_open = [&](int cx, int cy) {
        return cx >= 0 && cy >= 0 && cx < block && cy < block && open[cy][cx];
    };
    auto is_wall = [&](int cx, int cy) {
        if (cx < 0 || cy < 0 || cx >= block || cy >= block || open[cy][cx]) return false;
        for (const Direction& d : directions)
            if (is_open(cx + d.dx, cy + d.dy)) return true;
        return false;
    };
    bool self_open = open[y][x];
    if (!self_open && !is_wall(x, y)) return 1;
    auto looked_for = [&](int cx, int cy) { return self_open ? is_wall(cx, cy) : is_open(cx, cy); };
    uint8_t sides = 0, diagonals = 0;
    for (const Direction& d : directions)
        if (looked_for(x + d.dx, y + d.dy)) (d.dx && d.dy ? diagonals : sides) |= d.bit;
    uint8_t towards = sides ? sides : diagonals;
    TileClass kind = self_open ? TileClass::floor : TileClass::wall;
    for (int n = 1; n <= assets::level_tile_last; ++n) {
        auto t = assets::level_tile(n);
        if (t->kind == kind && t->neighbours == towards) return n;
    }
    ADD_FAILURE() << "no tile for the cell at " << x << "," << y;
    return 0;
}

// Four blocks across, three down, every opening meeting its neighbour's.
constexpr int across = 4, down = 3;
constexpr std::array<Block, across * down> sample{{
    {Kind::room, east | south},       {Kind::corridor, east | west},
    {Kind::corridor, east | south | west}, {Kind::room, west},
    {Kind::room, north | south},      {Kind::room, east},
    {Kind::corridor, north | south | west}, {Kind::room, south},
    {Kind::corridor, north | east},   {Kind::corridor, east | west},
    {Kind::corridor, north | east | west}, {Kind::room, north | west},
}};

class SampleFloor : public LevelTileset {
protected:
    // Starts a room of the sample's size seen through a camera of w x h at (x, y), scaled
    // onto the 1024 x 576 window, and lays the sample out.
    void show(int x, int y, int w, int h) {
        room.width = across * block * tile;
        room.height = down * block * tile;
        room.views_enabled = true;
        room.views[0] = {.visible = true, .xport = 0, .yport = 0, .wport = 1024, .hport = 576,
                         .camera = camera_create_view(x, y, w, h)};
        start();
        int map = tilemap(across * block, down * block);
        for (int by = 0; by < down; ++by)
            for (int bx = 0; bx < across; ++bx) {
                Cells open = open_cells(sample[by * across + bx]);
                for (int cy = 0; cy < block; ++cy)
                    for (int cx = 0; cx < block; ++cx) {
                        tiles[by * block + cy][bx * block + cx] = tile_for(open, cx, cy);
                        tilemap_set(map, tiles[by * block + cy][bx * block + cx],
                                    bx * block + cx, by * block + cy);
                    }
            }
        frames();
    }
    std::array<std::array<int, across * block>, down * block> tiles{};
};

TEST_F(SampleFloor, PlayerViewUnderAMovedCameraShowsEachCellsClass) {
    constexpr int cam_x = 200, cam_y = 300;
    show(cam_x, cam_y, 1024, 576);
    save_png(shot, "level_tileset_player_view.png");
    for (int ty = 0; ty < down * block; ++ty)
        for (int tx = 0; tx < across * block; ++tx) {
            int sx = tx * tile + tile / 2 + 1 - cam_x, sy = ty * tile + tile / 2 - cam_y;
            if (sx < 0 || sy < 0 || sx >= 1024 || sy >= 576) continue;
            auto kind = assets::level_tile(tiles[ty][tx])->kind;
            Rgba p = pixel(sx, sy);
            EXPECT_TRUE(kind == TileClass::wall ? wall_coloured(p) : floor_coloured(p))
                << "tile " << tiles[ty][tx] << " at cell " << tx << "," << ty;
        }
}

TEST_F(SampleFloor, WholeFloorAtHalfSizeHasWallsOnlyWhereTheLayoutHasThem) {
    show(0, 0, 2048, 1152);
    save_png(shot, "level_tileset_sample.png");
    int walls = 0;
    for (int ty = 0; ty < down * block; ++ty)
        for (int tx = 0; tx < across * block; ++tx) {
            auto kind = assets::level_tile(tiles[ty][tx])->kind;
            walls += kind == TileClass::wall;
            Rgba p = pixel(tx * tile / 2 + 8, ty * tile / 2 + 8);
            EXPECT_TRUE(kind == TileClass::wall ? wall_coloured(p) : floor_coloured(p))
                << "tile " << tiles[ty][tx] << " at cell " << tx << "," << ty;
        }
    EXPECT_GT(walls, 0);
}

}  // namespace
}  // namespace gm::testing
