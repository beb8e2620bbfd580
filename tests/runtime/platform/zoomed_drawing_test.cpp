// Drawing through a view at a whole-number zoom: tiles and unturned sprite frames come from
// copies scaled once, and must show each of their pixels as a zoom x zoom block, cut cleanly
// where the window's edge cuts them, exactly as stretching them would.
#include "runtime/camera.h"
#include "runtime/layers.h"
#include "runtime/platform/draw_sprite.h"
#include "runtime/platform/platform_fixture.h"

namespace gm::testing {
namespace {

// A pixel whose colour says where it is: red from x, green from y.
uint32_t marked(int x, int y, uint32_t alpha = 0xFF) {
    return static_cast<uint32_t>(x * 8) << 24 | static_cast<uint32_t>(y * 8) << 16 | 0x40u << 8 | alpha;
}

class ZoomedDrawing : public PlatformTest {
protected:
    // View 0 shows 512 x 288 of the room from (camera_x, camera_y) on the whole surface: 2x.
    void zoomed_view(real camera_x, real camera_y) {
        room.views_enabled = true;
        room.views[0] = {.visible = true, .xport = 0, .yport = 0, .wport = 1024, .hport = 576,
                         .camera = camera_create_view(camera_x, camera_y, 512, 288)};
    }
};

TEST_F(ZoomedDrawing, TilesShowEachPixelAsABlockAndAreCutAtTheEdge) {
    // Tile 1 of a two-tile strip, every pixel marked with its place in the tile.
    std::vector<uint32_t> strip(64 * 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) strip[y * 64 + 32 + x] = marked(x, y);
    tileset_define(0, 32, 32, 64, 32, strip.data());
    zoomed_view(5, 3);   // the first tile column starts 10 pixels left of the window
    start();
    const int map = layer_tilemap_create(layer_create(100), 0, 0, 0, 20, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) tilemap_set(map, 1, x, y);
    frames();
    // Window (wx, wy) shows room (5 + wx / 2, 3 + wy / 2), tile pixel (that mod 32).
    for (int wy : {0, 1, 2, 57, 58, 575})
        for (int wx : {0, 1, 2, 3, 53, 54, 55, 1023}) {
            const int tx = (5 + wx / 2) % 32, ty = (3 + wy / 2) % 32;
            expect_rgb(wx, wy, tx * 8, ty * 8, 0x40);
        }
}

TEST_F(ZoomedDrawing, SpriteFramesShowEachPixelAsABlockAndPartlyClearOnesStillBlend) {
    // Frame 0: marked pixels, the left half fully clear. Frame 1: the same, half transparent.
    std::vector<uint32_t> sharp(16 * 16), soft(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            sharp[y * 16 + x] = x < 8 ? 0 : marked(x, y);
            soft[y * 16 + x] = marked(x, y, 0x80);
        }
    sprite_define(0, sprite_of(16, 16, 0, 0));
    sprite_set_pixels(0, 0, 16, 16, sharp.data());
    sprite_set_pixels(0, 1, 16, 16, soft.data());
    room.background_colour = 0xFF0000;   // blue (blue-green-red)
    zoomed_view(0, 0);
    FixtureDrawer::on_draw = [](Instance&) {
        draw_sprite(0, 0, 10, 20);
        draw_sprite(0, 1, 40, 20);
    };
    start();
    frames();
    for (int ly : {0, 7, 15})
        for (int lx : {0, 8, 9, 15}) {
            const int wx = 20 + lx * 2, wy = 40 + ly * 2;
            for (int d : {0, 1}) {
                if (lx < 8) expect_rgb(wx + d, wy + d, 0, 0, 255);   // the clear half shows the blue
                else expect_rgb(wx + d, wy + d, lx * 8, ly * 8, 0x40);
            }
            // Half-transparent: half of the pixel's colour over half of the blue.
            expect_rgb(80 + lx * 2, wy + 1, lx * 4, ly * 4, 0x20 + 0x7F, 2);
        }
}

}  // namespace
}  // namespace gm::testing
