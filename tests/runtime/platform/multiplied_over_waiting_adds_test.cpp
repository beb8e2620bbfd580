// A surface multiplied doubly over a view whose adds still wait (lights, the map added faintly)
// lands with them in one pass over the view: the view must come out as SDL adding each in turn
// and the byte blend multiplying after give, in every set of lanes, onto a drawn view, a clear
// and a clear under an ambient fill drawn at an alpha, with adds and the multiply across the
// view's edges and a few adds far apart; with no add waiting nothing is drawn.
#include <cmath>
#include <random>
#include <vector>

#include "runtime/needed_under_ci.h"
#include "runtime/platform/added_rect.h"
#include "runtime/platform/blend.h"
#include "runtime/platform/blended_surface_copy.h"
#include "runtime/platform/byte_lanes.h"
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

using MultipliedOverWaitingAdds = PlatformTest;

constexpr int view_width = 100, view_height = 70, map_width = 80, map_height = 56, lamp_size = 30;

struct Add {
    bool map;   // the map, else the lamp
    SDL_Point at;
    double alpha;
};

enum class Ground { drawn, cleared, ambient };

struct Case {
    const char* what;
    Ground ground;
    std::vector<Add> adds;
    SDL_Point multiply_at;
};

constexpr int clear_colour = 0x30A05A, ambient_colour = 0x3A2624;
constexpr double ambient_alpha = 0.45;

// The view as the case lays it before anything is added: drawn pixels, a clear, or a clear with
// a fill drawn over it at an alpha.
void lay_ground(int view, const Case& c, const std::vector<uint32_t>& drawn) {
    if (c.ground == Ground::drawn) {
        target_settle();
        SDL_UpdateTexture(surface_texture(view), nullptr, drawn.data(), view_width * 4);
        surface_set_target(view);
        return;
    }
    surface_set_target(view);
    draw_clear(clear_colour);
    if (c.ground == Ground::ambient) {
        draw_set_alpha(ambient_alpha);
        draw_set_colour(ambient_colour);
        draw_rectangle(0, 0, view_width, view_height, false);
        draw_set_alpha(1);
        draw_set_colour(c_white);
    }
}

// What SDL draws: each add copied in turn, then the map alone where it is multiplied, combined
// with what SDL drew by the byte blend.
std::vector<uint32_t> drawn_by_sdl(const Case& c, const std::vector<uint32_t>& ground,
                                   const std::vector<uint32_t>& map, const std::vector<uint32_t>& lamp) {
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Texture* view =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, view_width, view_height);
    SDL_UpdateTexture(view, nullptr, ground.data(), view_width * 4);
    const auto texture = [&](const std::vector<uint32_t>& texels, int w, int h) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(t, nullptr, texels.data(), w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
        return t;
    };
    SDL_Texture* map_texture = texture(map, map_width, map_height);
    SDL_Texture* lamp_texture = texture(lamp, lamp_size, lamp_size);
    SDL_SetRenderTarget(renderer, view);
    for (const Add& a : c.adds) {
        SDL_Texture* t = a.map ? map_texture : lamp_texture;
        SDL_SetTextureAlphaMod(t, static_cast<Uint8>(std::lround(a.alpha * 255)));
        const SDL_Rect to{a.at.x, a.at.y, a.map ? map_width : lamp_size, a.map ? map_height : lamp_size};
        SDL_RenderCopy(renderer, t, nullptr, &to);
    }
    std::vector<uint32_t> out(ground.size());
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), view_width * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(map_texture);
    SDL_DestroyTexture(lamp_texture);
    SDL_DestroyTexture(view);
    std::vector<uint32_t> alone(out.size(), 0);
    for (int y = 0; y < map_height; ++y)
        for (int x = 0; x < map_width; ++x) {
            const int vx = c.multiply_at.x + x, vy = c.multiply_at.y + y;
            if (vx >= 0 && vx < view_width && vy >= 0 && vy < view_height)
                alone[static_cast<size_t>(vy) * view_width + vx] = map[static_cast<size_t>(y) * map_width + x];
        }
    gpu_set_blendmode_ext(bm_dest_colour, bm_src_colour);
    blend_pixels(reinterpret_cast<const Uint8*>(alone.data()), reinterpret_cast<Uint8*>(out.data()), out.size());
    blend_reset();
    return out;
}

// The whole map as a quad on the view, in its pixels.
struct MapQuad {
    SDL_Vertex vertices[4];
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    explicit MapQuad(SDL_Point at) {
        const float l = float(at.x), t = float(at.y), r = l + map_width, b = t + map_height;
        const SDL_Color white{255, 255, 255, 255};
        vertices[0] = {{l, t}, white, {0, 0}};
        vertices[1] = {{r, t}, white, {1, 0}};
        vertices[2] = {{r, b}, white, {1, 1}};
        vertices[3] = {{l, b}, white, {0, 1}};
    }
};

TEST_F(MultipliedOverWaitingAdds, LandsWithTheAddsAsSdlAddingEachAndTheByteBlendMultiplyingAfter) {
    if (!sdl_context().software) END_TEST_MISSING("SDL's software renderer (the platform started another)");
    const std::vector<Add> lights_and_map = {{false, {-12, -9}, 1},   {false, {40, 20}, 0.8},
                                             {false, {85, 55}, 1},    {true, {10, 7}, 0.1},
                                             {false, {60, -20}, 1}};
    const Case cases[] = {
        {"lights across the edges and the map faintly, over a drawn view", Ground::drawn, lights_and_map, {10, 7}},
        {"the same over a clear", Ground::cleared, lights_and_map, {10, 7}},
        {"the same over a clear under an ambient fill", Ground::ambient, lights_and_map, {10, 7}},
        {"the map alone, multiplied past the top left", Ground::drawn, {{true, {-17, -11}, 0.1}}, {-17, -11}},
        {"the map alone, multiplied past the bottom right, over a clear", Ground::cleared,
         {{true, {0, 0}, 0.1}}, {41, 30}},
        {"two lamps far apart and the multiply in a corner", Ground::drawn,
         {{false, {0, 0}, 1}, {false, {70, 40}, 0.5}}, {60, 50}},
        {"the same over a clear", Ground::cleared, {{false, {0, 0}, 1}, {false, {70, 40}, 0.5}}, {60, 50}},
    };
    std::mt19937 random(9191);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint32_t> map_texels = random_light_pixels(random, map_width, map_height);
        const std::vector<uint32_t> lamp_texels = random_light_pixels(random, lamp_size, lamp_size);
        const std::vector<uint32_t> drawn = random_light_pixels(random, view_width, view_height);
        // The ground as SDL reads it back, from a view of its own.
        const int reference = surface_create(view_width, view_height);
        lay_ground(reference, c, drawn);
        surface_reset_target();
        const std::vector<uint32_t> ground = read_surface_pixels(reference, view_width, view_height);
        surface_free(reference);
        const std::vector<uint32_t> by_sdl = drawn_by_sdl(c, ground, map_texels, lamp_texels);

        for (ByteLanes lanes : gm::byte_lanes_here()) {
            const ByteLanes before = byte_lanes_use(lanes);
            const int map = surface_create(map_width, map_height), lamp = surface_create(lamp_size, lamp_size);
            const int view = surface_create(view_width, view_height);
            SDL_UpdateTexture(surface_texture(map), nullptr, map_texels.data(), map_width * 4);
            SDL_UpdateTexture(surface_texture(lamp), nullptr, lamp_texels.data(), lamp_size * 4);
            // Read once on the CPU: their texels are at hand from now on, and the adds wait.
            ASSERT_EQ(texels_read_on_cpu(map, map_width, map_height), map_texels);
            ASSERT_EQ(texels_read_on_cpu(lamp, lamp_size, lamp_size), lamp_texels);
            lay_ground(view, c, drawn);
            gpu_set_blendmode(bm_add);
            for (const Add& a : c.adds) draw_surface_ext(a.map ? map : lamp, a.at.x, a.at.y, 1, 1, 0, c_white, a.alpha);
            EXPECT_TRUE(adds_waiting());
            gpu_set_blendmode_ext(bm_dest_colour, bm_src_colour);
            const MapQuad quad(c.multiply_at);
            EXPECT_TRUE(blend_surface_copy_with_waiting_adds(surface_texture(map), quad.vertices, MapQuad::indices))
                << "lanes " << int(lanes);
            EXPECT_FALSE(adds_waiting());
            gpu_set_blendmode(bm_normal);
            surface_reset_target();
            EXPECT_EQ(read_surface_pixels(view, view_width, view_height), by_sdl) << "lanes " << int(lanes);
            surface_free(view);
            surface_free(lamp);
            surface_free(map);
            byte_lanes_use(before);
        }
    }
}

TEST_F(MultipliedOverWaitingAdds, WithNoAddWaitingNothingIsDrawn) {
    if (!sdl_context().software) END_TEST_MISSING("SDL's software renderer (the platform started another)");
    std::mt19937 random(31);
    const std::vector<uint32_t> map_texels = random_light_pixels(random, map_width, map_height);
    const std::vector<uint32_t> drawn = random_light_pixels(random, view_width, view_height);
    const int map = surface_create(map_width, map_height), view = surface_create(view_width, view_height);
    SDL_UpdateTexture(surface_texture(map), nullptr, map_texels.data(), map_width * 4);
    SDL_UpdateTexture(surface_texture(view), nullptr, drawn.data(), view_width * 4);
    ASSERT_EQ(texels_read_on_cpu(map, map_width, map_height), map_texels);
    surface_set_target(view);
    gpu_set_blendmode_ext(bm_dest_colour, bm_src_colour);
    const MapQuad quad({4, 3});
    EXPECT_FALSE(blend_surface_copy_with_waiting_adds(surface_texture(map), quad.vertices, MapQuad::indices));
    gpu_set_blendmode(bm_normal);
    surface_reset_target();
    EXPECT_EQ(read_surface_pixels(view, view_width, view_height), drawn);
    surface_free(view);
    surface_free(map);
}

}  // namespace
}  // namespace gm::testing
