// A surface that only readers on the CPU read whole (a light map) keeps the pixels drawn into it
// on the CPU when they are let go, and is given them only when the renderer is to read it or draw
// into it. Whatever the renderer then does with it must give the bytes it gives when every step
// is written back at once, as it always was; and a use that is not the renderer's (a clear, the
// CPU drawing into it again, the surface freed) must never write what is owed over it.
#include <functional>
#include <random>
#include <vector>

#include "runtime/needed_under_ci.h"
#include "runtime/platform/blend.h"
#include "runtime/platform/colour.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/held_target.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/surface.h"
#include "runtime/platform/test_pictures.h"

namespace gm::testing {
namespace {

using OwedPixels = PlatformTest;

constexpr int width = 64, height = 40, light = 24;

std::vector<uint32_t> texels_of(int surface) { return texels_read_on_cpu(surface, width, height); }

// What the renderer's texture holds now, nothing given it first.
std::vector<uint32_t> in_texture(int surface) {
    SDL_Renderer* renderer = sdl_context().renderer;
    std::vector<uint32_t> out(static_cast<size_t>(width) * height);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, surface_texture(surface));
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), width * 4);
    SDL_SetRenderTarget(renderer, previous);
    return out;
}

void add_lamp(int target, int lamp, double x, double y) {
    surface_set_target(target);
    gpu_set_blendmode(bm_add);
    draw_surface(lamp, x, y);
    gpu_set_blendmode(bm_normal);
    surface_reset_target();
}

struct Surfaces {
    int map, lamp, other, scene;
    std::vector<int> more;   // further maps read on the CPU
};

struct Case {
    const char* what;
    std::function<void(Surfaces&)> use;   // while the map is owed its pixels
};

const Case cases[] = {
    {"the renderer draws it tinted onto another surface",
     [](Surfaces& s) {
         surface_set_target(s.scene);
         draw_surface_ext(s.map, 3, 2, 1, 1, 0, make_colour_rgb(250, 120, 60), 0.7);
         surface_reset_target();
     }},
    {"the renderer draws it turned onto another surface",
     [](Surfaces& s) {
         surface_set_target(s.scene);
         draw_surface_ext(s.map, 30, 6, 0.8, 0.8, 33, c_white, 1);
         surface_reset_target();
     }},
    {"the renderer blends a rectangle into it",
     [](Surfaces& s) {
         surface_set_target(s.map);
         draw_set_alpha(0.5);
         draw_set_colour(make_colour_rgb(200, 30, 90));
         draw_rectangle(5, 5, 30, 20, false);
         draw_set_alpha(1);
         draw_set_colour(c_white);
         surface_reset_target();
     }},
    {"it is copied onto another surface", [](Surfaces& s) { surface_copy(s.other, 5, 3, s.map); }},
    {"another surface is copied onto it", [](Surfaces& s) { surface_copy(s.map, 10, 4, s.other); }},
    {"it is blended whole over another surface on the CPU",
     [](Surfaces& s) {
         surface_set_target(s.scene);
         draw_surface(s.map, 0, 0);
         surface_reset_target();
     }},
    {"it is blended whole over a surface whose clear waits",
     [](Surfaces& s) {
         const DrawTarget base = target_current();
         target_set_base({surface_texture(s.scene), width, height, Affine{}, s.scene});
         target_clear_base_later({40, 50, 60, 255});
         draw_surface(s.map, 0, 0);
         target_set_base(base);
     }},
    {"the CPU adds to it again", [](Surfaces& s) { add_lamp(s.map, s.lamp, -6, 21); }},
    {"it is cleared",
     [](Surfaces& s) {
         surface_set_target(s.map);
         draw_clear_alpha(make_colour_rgb(1, 2, 3), 0.5);
         surface_reset_target();
     }},
    {"it is freed and another made in its place",
     [](Surfaces& s) {
         surface_free(s.map);
         s.map = surface_create(width, height);
     }},
    {"more maps are let go than are kept",
     [](Surfaces& s) {
         for (int k = 0; k < 6; ++k) {
             const int more = surface_create(width, height);
             texels_of(more);
             add_lamp(more, s.lamp, 4 * k, k);
             s.more.push_back(more);
         }
         add_lamp(s.scene, s.lamp, 0, 0);   // the last one let go
     }},
};

TEST_F(OwedPixels, EveryUseGivesTheBytesOfEachStepWrittenBackAtOnce) {
    if (!sdl_context().software) END_TEST_MISSING("SDL's software renderer (the platform started another)");
    std::mt19937 random(17);
    const std::vector<uint32_t> lamp_texels = random_light_pixels(random, light, light);
    const std::vector<uint32_t> scene_texels = random_light_pixels(random, width, height);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<uint32_t>> pictures[2];
        for (const bool owed : {false, true}) {
            SCOPED_TRACE(owed ? "owed" : "written back at once");
            Surfaces s{surface_create(width, height), surface_create(light, light), surface_create(width, height),
                       surface_create(width, height), {}};
            SDL_UpdateTexture(surface_texture(s.lamp), nullptr, lamp_texels.data(), light * 4);
            SDL_UpdateTexture(surface_texture(s.scene), nullptr, scene_texels.data(), width * 4);
            draw_light_map(s.map, s.lamp, s.other, 7);
            texels_of(s.map);
            draw_light_map(s.map, s.lamp, s.other, 20);
            if (owed) {
                const HeldPixels kept = held_target_kept_pixels(surface_texture(s.map));
                ASSERT_NE(kept.pixels, nullptr);
                const std::vector<uint32_t> drawn(kept.pixels, kept.pixels + width * height);
                EXPECT_NE(in_texture(s.map), drawn) << "the map was given its pixels before it was used";
            } else {
                target_settle();
            }
            c.use(s);
            if (!owed) target_settle();
            EXPECT_EQ(texels_of(s.map), read_surface_pixels(s.map, width, height)) << "read on the CPU";
            for (int surface : {s.map, s.other, s.scene}) pictures[owed].push_back(read_surface_pixels(surface, width, height));
            for (int more : s.more) pictures[owed].push_back(read_surface_pixels(more, width, height));
            for (int surface : {s.map, s.lamp, s.other, s.scene}) surface_free(surface);
            for (int more : s.more) surface_free(more);
        }
        EXPECT_EQ(pictures[true], pictures[false]);
    }
}

// A surface read on the CPU while the held copy still holds it, never read so before (so none of
// it is kept): the reader takes the pixels drawn there, not the texture's older ones.
TEST_F(OwedPixels, TexelsReadWhileHeldAreThoseDrawn) {
    if (!sdl_context().software) END_TEST_MISSING("SDL's software renderer (the platform started another)");
    std::mt19937 random(23);
    const std::vector<uint32_t> lamp_texels = random_light_pixels(random, light, light);
    const int map = surface_create(width, height), lamp = surface_create(light, light);
    SDL_UpdateTexture(surface_texture(lamp), nullptr, lamp_texels.data(), light * 4);
    surface_set_target(map);
    draw_clear(make_colour_rgb(36, 38, 58));
    gpu_set_blendmode(bm_add);
    draw_surface(lamp, 11, 9);   // added on the CPU, held
    gpu_set_blendmode(bm_normal);
    const std::vector<uint32_t> read = texels_of(map);
    surface_reset_target();
    EXPECT_EQ(read, read_surface_pixels(map, width, height));
    surface_free(map);
    surface_free(lamp);
}

// The application surface read whole on the CPU (added into a surface in the GUI), then drawn into
// on the CPU: the window shows those draws, given the surface as it composes it.
TEST_F(OwedPixels, TheWindowShowsTheApplicationSurfaceAndTheGuiLayerAsDrawnOnTheCpu) {
    if (!sdl_context().software) END_TEST_MISSING("SDL's software renderer (the platform started another)");
    int copy = -1;
    FixtureDrawer::on_draw = [](Instance&) {
        draw_set_colour(make_colour_rgb(100, 0, 0));
        draw_rectangle(0, 0, 299, 299, false);
        gpu_set_blendmode(bm_add);   // added on the CPU into the held surface, every pixel read
        draw_set_colour(make_colour_rgb(0, 90, 0));
        draw_rectangle(-10, -10, 4000, 4000, false);
        gpu_set_blendmode(bm_normal);
    };
    FixtureDrawer::on_draw_gui = [&copy](Instance&) {
        if (!surface_exists(copy)) copy = surface_create(application_width, application_height);
        surface_set_target(copy);
        gpu_set_blendmode(bm_add);
        draw_surface(application_surface, 0, 0);   // read whole on the CPU, and kept from now on
        gpu_set_blendmode(bm_normal);
        surface_reset_target();
        gpu_set_blendmode(bm_add);   // added on the CPU into the held window, over all of it
        draw_set_colour(make_colour_rgb(0, 0, 70));
        draw_rectangle(-10, -10, 4000, 4000, false);
        gpu_set_blendmode(bm_normal);
    };
    start();
    frames(3);
    ASSERT_EQ(shot.width, application_width);
    ASSERT_EQ(shot.height, application_height);
    expect_rgb(20, 20, 100, 90, 70);
    expect_rgb(250, 120, 100, 90, 70);
    expect_rgb(500, 400, 0, 90, 70);
    surface_free(copy);
}

}  // namespace
}  // namespace gm::testing
