// The frame's clear waits for the first draw and is dropped only when tiles cover every pixel:
// wherever tiles are missing the room's background still shows, every frame.
#include "runtime/camera.h"
#include "runtime/layers.h"
#include "runtime/platform/platform_fixture.h"

namespace gm::testing {
namespace {

using WaitingClear = PlatformTest;

constexpr int blue = 0xFF0000;   // blue-green-red

TEST_F(WaitingClear, BackgroundShowsWhereTilesAreMissing) {
    tileset_define(0, 32, 32, 64, 32, solid(64, 32, 0x40C020FFu).data());
    room.background_colour = blue;
    room.views_enabled = true;
    room.views[0] = {.visible = true, .xport = 0, .yport = 0, .wport = 1024, .hport = 576,
                     .camera = camera_create_view(5, 3, 512, 288)};   // 2x, tiles off the grid
    start();
    // Ten of twenty columns are filled, up to room x 320 (window x 630); tile (2, 1) is left out.
    const int map = layer_tilemap_create(layer_create(100), 0, 0, 0, 20, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 10; ++x)
            if (x != 2 || y != 1) tilemap_set(map, 1, x, y);
    for (int round = 0; round < 2; ++round) {
        frames();
        expect_rgb(0, 0, 0x40, 0xC0, 0x20);
        expect_rgb(629, 575, 0x40, 0xC0, 0x20);
        expect_rgb(630, 0, 0, 0, 255);                         // past the last column
        expect_rgb((2 * 32 + 16 - 5) * 2, (32 + 16 - 3) * 2, 0, 0, 255);   // the missing tile
    }
    // Filled in, the layer covers the window and the picture is tiles alone.
    tilemap_set(map, 1, 2, 1);
    for (int x = 10; x < 20; ++x)
        for (int y = 0; y < 12; ++y) tilemap_set(map, 1, x, y);
    frames(2);
    expect_rgb(630, 0, 0x40, 0xC0, 0x20);
    expect_rgb((2 * 32 + 16 - 5) * 2, (32 + 16 - 3) * 2, 0x40, 0xC0, 0x20);
}

}  // namespace
}  // namespace gm::testing
