// The level tileset drawn through the headless renderer: every tile checked by its pixels,
// then a small office floor of rooms and corridors stamped from the block templates.
#include "assets/level_tileset.h"

#include <array>
#include <string>
#include <vector>

#include "level/generator/cell_codes.h"
#include "level/templates/block_template.h"
#include "runtime/camera.h"
#include "runtime/layers.h"
#include "runtime/platform/headless_runner.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/test_pictures.h"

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

// ---- A sample floor stamped from the block templates as the generator stamps it.

enum class Kind { room, corridor };
struct Block {
    Kind kind;
    int block_number;
};

// Four blocks across, three down, every opening meeting its neighbour's.
constexpr int block = template_size;
constexpr int across = 4, down = 3;
constexpr std::array<Block, across * down> sample{{
    {Kind::room, 8},      {Kind::corridor, 9}, {Kind::corridor, 14}, {Kind::room, 4},
    {Kind::room, 6},      {Kind::room, 2},     {Kind::corridor, 13}, {Kind::room, 3},
    {Kind::corridor, 5},  {Kind::corridor, 9}, {Kind::corridor, 12}, {Kind::room, 7},
}};

block_template template_of(const Block& b) {
    return parse_block_template(b.kind == Kind::room ? room_template_rows(b.block_number)
                                                     : corridor_template_rows(b.block_number));
}

TEST(LevelTileClasses, WallTilesAreTheStampingsWallNumbers) {
    for (int n = 1; n <= assets::level_tile_last; ++n)
        EXPECT_EQ(assets::level_tile(n)->kind == TileClass::wall, is_wall_tile(n)) << "tile " << n;
}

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
                block_template stamp = template_of(sample[by * across + bx]);
                for (int cy = 0; cy < block; ++cy)
                    for (int cx = 0; cx < block; ++cx) {
                        tiles[by * block + cy][bx * block + cx] = stamp.at(cx, cy);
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
    keep_test_picture(shot, "level_tileset_player_view.png");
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
    keep_test_picture(shot, "level_tileset_sample.png");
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
