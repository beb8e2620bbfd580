// A surface drawn on the CPU and written back keeps its pixels for readers on the CPU (a light
// map blurred, added and multiplied), so that they read it without its being read back; one read
// back whole is kept too. What they read must always be what reading it back gives: right after
// the write-back, and after anything else draws into the surface (the renderer, a clear, a copy,
// the CPU again), kept either way.
#include <functional>
#include <random>
#include <vector>

#include "runtime/needed_under_ci.h"
#include "runtime/platform/blend.h"
#include "runtime/platform/held_target.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/surface.h"
#include "runtime/platform/test_pictures.h"

namespace gm::testing {
namespace {

using KeptPixels = PlatformTest;

constexpr int width = 64, height = 40, light = 24;

std::vector<uint32_t> texels_of(int surface) { return texels_read_on_cpu(surface, width, height); }

std::vector<uint32_t> read_back(int surface) { return read_surface_pixels(surface, width, height); }

TEST_F(KeptPixels, ReadersTakeWhatReadingBackGivesAfterEveryKindOfDraw) {
    if (!sdl_context().software) END_TEST_MISSING("SDL's software renderer (the platform started another)");
    struct Case {
        const char* what;
        std::function<void(int map, int other)> between;   // after the write-back, before the read
    };
    const Case cases[] = {
        {"nothing", [](int, int) {}},
        {"the renderer blends a rectangle into it",
         [](int map, int) {
             surface_set_target(map);
             draw_set_alpha(0.5);
             draw_set_colour(make_colour_rgb(200, 30, 90));
             draw_rectangle(5, 5, 30, 20, false);
             draw_set_alpha(1);
             draw_set_colour(c_white);
             surface_reset_target();
         }},
        {"it is cleared", [](int map, int) {
             surface_set_target(map);
             draw_clear(make_colour_rgb(1, 2, 3));
             surface_reset_target();
         }},
        {"another surface is copied onto it", [](int map, int other) { surface_copy(map, 10, 4, other); }},
        {"the CPU adds to it again", [](int map, int other) {
             surface_set_target(map);
             gpu_set_blendmode(bm_add);
             draw_surface(other, -20, 15);
             gpu_set_blendmode(bm_normal);
             surface_reset_target();
         }},
    };
    std::mt19937 random(9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int map = surface_create(width, height), other = surface_create(width, height);
        const int lamp = surface_create(light, light);
        const std::vector<uint32_t> lamp_texels = random_light_pixels(random, light, light);
        SDL_UpdateTexture(surface_texture(lamp), nullptr, lamp_texels.data(), light * 4);
        draw_light_map(map, lamp, other, 7);
        EXPECT_EQ(texels_of(map), read_back(map)) << "read back";   // from now on it is kept
        draw_light_map(map, lamp, other, 20);
        EXPECT_NE(held_target_kept_pixels(surface_texture(map)).pixels, nullptr) << "not kept";
        EXPECT_EQ(texels_of(map), read_back(map)) << "kept";
        c.between(map, other);
        target_settle();   // held pixels go back
        EXPECT_EQ(texels_of(map), read_back(map)) << "after the draw";   // read back whole, and kept
        c.between(map, other);
        target_settle();
        EXPECT_EQ(texels_of(map), read_back(map)) << "after the same draw again";
        surface_free(map);
        surface_free(other);
        surface_free(lamp);
    }
}

}  // namespace
}  // namespace gm::testing
