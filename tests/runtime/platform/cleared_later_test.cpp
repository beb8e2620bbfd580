// A surface cleared and then drawn on the CPU is held as cleared; the renderer clears the
// texture only where the CPU's pixels going back leave it. Whatever follows the clear (nothing,
// a light over part of it, one over all of it, the renderer's own draw, an opaque fill over all
// of it, another clear), the surface must read back as SDL clearing it and drawing the same gives.
#include <functional>
#include <random>
#include <vector>

#include "runtime/needed_under_ci.h"
#include "runtime/platform/blend.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/surface.h"
#include "runtime/platform/test_pictures.h"

namespace gm::testing {
namespace {

using ClearedLater = PlatformTest;

constexpr int width = 64, height = 64, lamp_size = 32;   // the lamp covers two tiles square

struct Draw {
    enum Kind { clear, add_lamp, renderer_rect } kind;
    int x = 0, y = 0, w = 0, h = 0;   // the lamp's place, or the rectangle
    SDL_Color colour{};
};

// Through the game's drawing, on the CPU where it can.
void draw_by_game(int surface, int lamp, const std::vector<Draw>& draws) {
    surface_set_target(surface);
    for (const Draw& d : draws) {
        const int colour = make_colour_rgb(d.colour.r, d.colour.g, d.colour.b);
        if (d.kind == Draw::clear) draw_clear_alpha(colour, d.colour.a / 255.0);
        if (d.kind == Draw::add_lamp) {
            gpu_set_blendmode(bm_add);
            draw_surface_ext(lamp, d.x, d.y, d.w / double(lamp_size), d.h / double(lamp_size), 0, c_white, 1);
            gpu_set_blendmode(bm_normal);
        }
        if (d.kind == Draw::renderer_rect) {
            draw_set_alpha(d.colour.a / 255.0);
            draw_set_colour(colour);
            draw_rectangle(d.x, d.y, d.x + d.w - 1, d.y + d.h - 1, false);
            draw_set_alpha(1);
            draw_set_colour(c_white);
        }
    }
    surface_reset_target();
}

// SDL alone, each draw done at once.
std::vector<Uint8> drawn_by_sdl(int lamp, const std::vector<Draw>& draws) {
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    SDL_SetRenderTarget(renderer, target);
    for (const Draw& d : draws) {
        const SDL_Rect at{d.x, d.y, d.w, d.h};
        if (d.kind == Draw::clear) {
            SDL_SetRenderDrawColor(renderer, d.colour.r, d.colour.g, d.colour.b, d.colour.a);
            SDL_RenderClear(renderer);
        }
        if (d.kind == Draw::add_lamp) {
            SDL_SetTextureBlendMode(surface_texture(lamp), SDL_BLENDMODE_ADD);
            SDL_RenderCopy(renderer, surface_texture(lamp), nullptr, &at);
        }
        if (d.kind == Draw::renderer_rect) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, d.colour.r, d.colour.g, d.colour.b, d.colour.a);
            SDL_RenderFillRect(renderer, &at);
        }
    }
    std::vector<Uint8> out(static_cast<size_t>(width) * height * 4);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), width * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(target);
    return out;
}

TEST_F(ClearedLater, ReadsBackAsTheRendererClearingAndDrawingItGives) {
    if (!sdl_context().software) END_TEST_MISSING("SDL's software renderer (the platform started another)");
    const SDL_Color night{36, 38, 58, 255}, faint{200, 10, 90, 100}, half{20, 200, 120, 128}, deep{7, 90, 160, 255};
    const Draw part{Draw::add_lamp, 8, 40, lamp_size, lamp_size};
    const Draw whole{Draw::add_lamp, 0, 0, width, height};   // stretched: the renderer's draw
    const Draw whole_unscaled_rows{Draw::add_lamp, 0, 0, lamp_size, lamp_size};
    struct Case {
        const char* what;
        std::vector<Draw> draws;
    };
    const Case cases[] = {
        {"a clear alone", {{Draw::clear, 0, 0, 0, 0, night}}},
        {"a clear half transparent", {{Draw::clear, 0, 0, 0, 0, faint}}},
        {"a light over part", {{Draw::clear, 0, 0, 0, 0, night}, part}},
        {"lights over every tile",
         {{Draw::clear, 0, 0, 0, 0, night}, whole_unscaled_rows, {Draw::add_lamp, 32, 0, 32, 32},
          {Draw::add_lamp, 0, 32, 32, 32}, {Draw::add_lamp, 32, 32, 32, 32}}},
        {"the renderer draws over it", {{Draw::clear, 0, 0, 0, 0, night}, part, {Draw::renderer_rect, 5, 5, 30, 20, half}}},
        {"stretched over it all", {{Draw::clear, 0, 0, 0, 0, night}, whole}},
        {"cleared again", {{Draw::clear, 0, 0, 0, 0, night}, part, {Draw::clear, 0, 0, 0, 0, faint}, part}},
        {"lights over some tiles, the clear left around them",
         {{Draw::clear, 0, 0, 0, 0, faint}, {Draw::add_lamp, 32, 0, 32, 32}, {Draw::add_lamp, 0, 32, 32, 32},
          {Draw::renderer_rect, 3, 30, 50, 9, half}}},
        {"an opaque fill over it all", {{Draw::clear, 0, 0, 0, 0, night}, part, {Draw::renderer_rect, 0, 0, width, height, deep}, part}},
        {"an opaque fill past its edges, then the renderer blending",
         {{Draw::clear, 0, 0, 0, 0, faint}, {Draw::renderer_rect, -8, -8, width + 16, height + 16, deep},
          {Draw::renderer_rect, 5, 5, 30, 20, half}, part}},
        {"an opaque fill over part", {{Draw::clear, 0, 0, 0, 0, night}, part, {Draw::renderer_rect, 0, 0, width, 40, deep}, part}},
    };
    std::mt19937 random(12);
    const int lamp = surface_create(lamp_size, lamp_size);
    const std::vector<uint32_t> lamp_texels = random_light_pixels(random, lamp_size, lamp_size);
    SDL_UpdateTexture(surface_texture(lamp), nullptr, lamp_texels.data(), lamp_size * 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int surface = surface_create(width, height);
        paint_ground(surface, width, height);   // what a clear the renderer skipped would leave
        draw_by_game(surface, lamp, c.draws);
        EXPECT_EQ(read_surface(surface, width, height), drawn_by_sdl(lamp, c.draws));
        surface_free(surface);
    }
    surface_free(lamp);
}

}  // namespace
}  // namespace gm::testing
