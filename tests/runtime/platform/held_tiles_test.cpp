// A floor of tiles over the whole view at 2x goes into the view's pixels held on the CPU once a
// frame drew most of the view there, and the player's mark (a one-pixel square about a point
// between pixels) is filled there too: every frame must still be the picture SDL's software
// renderer makes of the same tiles, sprite and marks, cut by the view's edges, a second layer over
// the first, with or without a draw only the renderer does coming after them. A view the window
// does not show one for one, or of frames that draw little on the CPU, is left to the renderer.
#include <ostream>
#include <random>
#include <vector>

#include "runtime/camera.h"
#include "runtime/layers.h"
#include "runtime/platform/colour.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_sprite.h"
#include "runtime/platform/held_target.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/surface.h"
#include "runtime/platform/window.h"
#include "test_pictures.h"

namespace gm::testing {
namespace {

constexpr int tile = 32, view_w = 1024, view_h = 576;
constexpr int camera_x = 5, camera_y = 3;   // tiles cut 10 and 6 pixels into the view's left and top
constexpr int columns = 20, rows = 12;      // past the view's right and bottom edges too
constexpr int tiles_in_set = 4;             // tile 0 empty, 1 to 3 of random opaque texels

struct Mark {
    double x, y;   // room places on sixteenths: the view's doubling keeps them exact in floats
};

struct Scene {
    const char* name;
    std::vector<Mark> marks;
    bool blended_rect;   // a half-clear rectangle after the first mark, which only the renderer draws
    bool big_sprite = true;   // an opaque sprite over most of the view, drawn on the CPU first
    int window_scale = 1;     // 2: the view is scaled onto a window twice its size, and written back
};

// The big sprite: sprite_w x sprite_h room pixels from (sprite_x, sprite_y), over 72 % of the
// view's tiles.
constexpr int sprite_w = 400, sprite_h = 250, sprite_x = 60, sprite_y = 20;

void PrintTo(const Scene& scene, std::ostream* os) { *os << scene.name; }

class HeldTiles : public PlatformTest, public ::testing::WithParamInterface<Scene> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        std::mt19937 random(21);
        strip.assign(static_cast<size_t>(tile) * tiles_in_set * tile, 0);
        for (int y = 0; y < tile; ++y)
            for (int x = tile; x < tile * tiles_in_set; ++x)
                strip[static_cast<size_t>(y) * tile * tiles_in_set + x] = static_cast<uint32_t>(random()) | 0xFFu;
        tileset_define(0, tile, tile, tile * tiles_in_set, tile, strip.data());
        for (int& t : floor) t = 1 + static_cast<int>(random() % 3);
        for (int& t : over) t = random() % 3 == 0 ? 1 + static_cast<int>(random() % 3) : 0;
        sprite.resize(static_cast<size_t>(sprite_w) * sprite_h);
        for (uint32_t& p : sprite) p = static_cast<uint32_t>(random()) | 0xFFu;
    }

    // The 0xRRGGBBAA texel the view shows at its pixel (px, py).
    uint32_t tile_texel(int px, int py) const {
        const int rx = camera_x + px / 2, ry = camera_y + py / 2;
        const size_t cell = static_cast<size_t>(ry / tile) * columns + rx / tile;
        const int t = over[cell] ? over[cell] : floor[cell];
        return strip[static_cast<size_t>(ry % tile) * tile * tiles_in_set + t * tile + rx % tile];
    }

    // SDL drawing the same frame alone: the tiles written into a texture of the window's format,
    // each mark and the rectangle handed to it as the game's draws hand them over.
    // The 0xRRGGBBAA pixel the view shows at (px, py) under the marks.
    uint32_t ground(const Scene& scene, int px, int py) const {
        const int rx = camera_x + px / 2 - sprite_x, ry = camera_y + py / 2 - sprite_y;
        if (scene.big_sprite && rx >= 0 && rx < sprite_w && ry >= 0 && ry < sprite_h)
            return sprite[static_cast<size_t>(ry) * sprite_w + rx];
        return tile_texel(px, py);
    }

    std::vector<uint32_t> renderers_frame(const Scene& scene) const {
        SDL_Renderer* renderer = sdl_context().renderer;
        SDL_Texture* view = SDL_CreateTexture(renderer, window_pixel_format(), SDL_TEXTUREACCESS_TARGET, view_w, view_h);
        std::vector<uint32_t> pixels(static_cast<size_t>(view_w) * view_h);
        for (int y = 0; y < view_h; ++y)
            for (int x = 0; x < view_w; ++x) {
                const uint32_t t = ground(scene, x, y);
                pixels[static_cast<size_t>(y) * view_w + x] = 0xFF000000u | t >> 8;   // ARGB
            }
        SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), view_w, view_h, 32, view_w * 4,
                                                               SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* own = SDL_ConvertSurfaceFormat(rgba, window_pixel_format(), 0);
        SDL_UpdateTexture(view, nullptr, own->pixels, own->pitch);
        SDL_FreeSurface(own);
        SDL_FreeSurface(rgba);
        SDL_SetRenderTarget(renderer, view);
        static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
        const auto to_view = [](double x, double y) {
            return SDL_FPoint{static_cast<float>(2 * (x - camera_x)), static_cast<float>(2 * (y - camera_y))};
        };
        const auto quad = [&](double x0, double y0, double x1, double y1, SDL_Color c, SDL_BlendMode mode) {
            const SDL_Vertex v[4] = {{to_view(x0, y0), c, {0, 0}}, {to_view(x1, y0), c, {0, 0}},
                                     {to_view(x1, y1), c, {0, 0}}, {to_view(x0, y1), c, {0, 0}}};
            SDL_SetRenderDrawBlendMode(renderer, mode);
            SDL_RenderGeometry(renderer, nullptr, v, 4, indices, 6);
        };
        for (size_t k = 0; k < scene.marks.size(); ++k) {
            const Mark& m = scene.marks[k];
            quad(m.x - 0.5, m.y - 0.5, m.x + 0.5, m.y + 0.5, {60, 200, 30, 255}, SDL_BLENDMODE_NONE);
            if (k == 0 && scene.blended_rect) quad(40, 30, 91, 61, {250, 40, 90, 128}, SDL_BLENDMODE_BLEND);
        }
        std::vector<uint32_t> out(pixels.size());
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), view_w * 4);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_DestroyTexture(view);
        return out;
    }

    std::vector<uint32_t> strip, sprite;
    int floor[columns * rows];
    int over[columns * rows];
};

TEST_P(HeldTiles, EveryFrameIsTheRenderersPictureOfTheTilesAndMarks) {
    const Scene& scene = GetParam();
    room.views_enabled = true;
    room.views[0] = {.visible = true, .xport = 0, .yport = 0, .wport = view_w, .hport = view_h,
                     .camera = camera_create_view(camera_x, camera_y, view_w / 2, view_h / 2)};
    bool held_after_tiles = false;
    FixtureDrawer::on_draw = [&scene, &held_after_tiles](Instance&) {
        held_after_tiles = held_target_holds_current();
        if (scene.big_sprite) draw_sprite(0, 0, sprite_x, sprite_y);
        draw_set_colour(make_colour_rgb(60, 200, 30));
        for (size_t k = 0; k < scene.marks.size(); ++k) {
            const Mark& m = scene.marks[k];
            draw_line(m.x, m.y, m.x, m.y);
            if (k == 0 && scene.blended_rect) {
                draw_set_alpha(0.5);
                draw_rectangle_colour(40, 30, 90, 60, make_colour_rgb(250, 40, 90), make_colour_rgb(250, 40, 90),
                                      make_colour_rgb(250, 40, 90), make_colour_rgb(250, 40, 90), false);
                draw_set_alpha(1);
            }
        }
    };
    sprite_define(0, sprite_of(sprite_w, sprite_h, 0, 0));
    sprite_set_pixels(0, 0, sprite_w, sprite_h, sprite.data());
    window_set_size(view_w * scene.window_scale, view_h * scene.window_scale);
    platform_poll_events();
    start();
    const int floor_map = layer_tilemap_create(layer_create(100), 0, 0, 0, columns, rows);
    const int over_map = layer_tilemap_create(layer_create(90), 0, 0, 0, columns, rows);
    tilemap_set_cells(floor_map, 0, 0, columns, rows, floor);
    tilemap_set_cells(over_map, 0, 0, columns, rows, over);
    const std::vector<uint32_t> expected = renderers_frame(scene);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        frames();
        // A view is held from its tiles on only where the window shows it one for one (one written
        // back would cost a pass more than the renderer's copy of them), and once a frame drew
        // most of it on the CPU (the sprite; the first frame goes by the frames before it).
        if (frame > 0) {
            EXPECT_EQ(held_after_tiles, scene.window_scale == 1 && scene.big_sprite);
        }
        if (scene.window_scale != 1) continue;
        ASSERT_EQ(shot.width, view_w);
        ASSERT_EQ(shot.height, view_h);
        int differing = 0;
        for (size_t i = 0; i < expected.size(); ++i)
            differing += (shot.pixels[i] >> 8) != (expected[i] & 0xFFFFFFu);   // RGBA against ARGB, colour only
        EXPECT_EQ(differing, 0);
    }
    // What the view itself is given in the end (copied out, its pixels owed to it) is that picture too.
    const std::vector<uint32_t> view = read_surface_pixels(application_surface, view_w, view_h);
    int differing = 0;
    for (size_t i = 0; i < expected.size(); ++i) differing += (view[i] & 0xFFFFFFu) != (expected[i] & 0xFFFFFFu);
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldTiles,
    ::testing::Values(
        Scene{"MarksOffWholePixelsAndAcrossTheEdges",
              {{100.3125, 80.6875}, {5.0625, 3.25}, {516.9375, 290.875}, {260, 150}, {300.5, 40.5}}, false},
        Scene{"ADrawOnlyTheRendererDoesBetweenTheMarks", {{60.25, 40.75}, {61.0625, 41.5}, {200.5, 100.1875}}, true},
        Scene{"TilesAlone", {}, false},
        Scene{"LittleDrawnOnTheCpu", {{100.3125, 80.6875}, {300.5, 40.5}}, false, false},
        Scene{"AViewScaledOntoABiggerWindow", {{100.3125, 80.6875}, {5.0625, 3.25}}, true, true, 2}),
    [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gm::testing
