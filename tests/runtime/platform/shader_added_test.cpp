// A surface drawn through a shader and added onto the target, as the point lights blur their
// map: the CPU adds the pass's rows onto the target's held pixels as they are written, with no
// scratch texture between. The target must come out as the renderer leaves it adding the
// shader's output, over a clear or over what the target held, wherever the copy lands, in every
// set of lanes and over the worker threads.
#include <cstring>
#include <random>
#include <vector>

#include "runtime/needed_under_ci.h"
#include "runtime/platform/blend.h"
#include "runtime/platform/blur_pass.h"
#include "runtime/platform/byte_lanes.h"
#include "runtime/platform/held_target.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/raster.h"
#include "runtime/platform/shader.h"
#include "runtime/platform/test_pictures.h"
#include "runtime/worker_pool.h"

namespace gm::testing {
namespace {

using ShaderAdded = PlatformTest;

constexpr int map_w = 70, map_h = 45;         // rows in several bands, texels past the wide lanes
constexpr int lamp_w = 40, lamp_h = 30;
constexpr int blur_x = 0, blur_y = 1;          // shader indices in this test

struct Ground {
    const char* what;
    bool cleared;   // else random pixels the renderer holds
    int colour;
    double alpha;
};

// Where the copy lands, on a target of its own size.
struct Place {
    int x, y;
    int target_w, target_h;
};

// The renderer drawing the pass's output added onto the ground: the bytes to match.
std::vector<Uint8> added_by_renderer(const std::vector<Uint8>& output, const Ground& ground,
                                     const std::vector<uint32_t>& drawn, Place at) {
    SDL_Renderer* renderer = sdl_context().renderer;
    const int target_w = at.target_w, target_h = at.target_h;
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, target_w, target_h);
    SDL_Texture* texels =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, map_w, map_h);
    SDL_UpdateTexture(texels, nullptr, output.data(), map_w * 4);
    SDL_SetTextureBlendMode(texels, SDL_BLENDMODE_ADD);
    SDL_SetRenderTarget(renderer, target);
    if (ground.cleared) {
        const SDL_Color c = sdl_colour(ground.colour, ground.alpha);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer);
    } else {
        SDL_UpdateTexture(target, nullptr, drawn.data(), target_w * 4);
    }
    const SDL_Rect to{at.x, at.y, map_w, map_h};
    SDL_RenderCopy(renderer, texels, nullptr, &to);
    std::vector<Uint8> out(static_cast<size_t>(target_w) * target_h * 4);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), target_w * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(texels);
    SDL_DestroyTexture(target);
    return out;
}

// The map drawn through the shader, added onto the target (cleared first as the ground says),
// in the lanes and over the threads given: the path under test.
void blurred_onto_target(int map, int target, int shader, double resolution, const Ground& ground, Place at,
                         ByteLanes lanes, int threads) {
    const ByteLanes lanes_before = byte_lanes_use(lanes);
    const int threads_before = worker_pool_use(threads);
    surface_set_target(target);
    if (ground.cleared) draw_clear_alpha(ground.colour, ground.alpha);
    gpu_set_blendmode(bm_add);
    shader_set(shader);
    shader_set_uniform_f(shader_get_uniform(shader, "resolution"), resolution, resolution);
    const float x0 = static_cast<float>(at.x), y0 = static_cast<float>(at.y);
    const float x1 = x0 + map_w, y1 = y0 + map_h;
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex quad[4] = {{{x0, y0}, white, {0, 0}}, {{x1, y0}, white, {1, 0}},
                                {{x1, y1}, white, {1, 1}}, {{x0, y1}, white, {0, 1}}};
    EXPECT_TRUE(shader_added_on_cpu(surface_texture(map), map_w, map_h, quad));
    shader_reset();
    gpu_set_blendmode(bm_normal);
    surface_reset_target();
    worker_pool_use(threads_before);
    byte_lanes_use(lanes_before);
}

TEST_F(ShaderAdded, RowsAddedAsWrittenGiveTheBytesOfTheRendererAddingTheOutput) {
    if (!sdl_context().software) END_TEST_MISSING("SDL's software renderer (the platform started another)");
    shader_define(blur_x, "shd_blur_x", {"resolution"}, blur_pass_x);
    shader_define(blur_y, "shd_blur_y", {"resolution"}, blur_pass_y);
    std::mt19937 random(2029);
    const std::vector<uint32_t> lamp_pixels = random_light_pixels(random, lamp_w, lamp_h);
    const Ground grounds[] = {{"cleared black", true, c_black, 1},
                              {"cleared half see-through", true, make_colour_rgb(90, 20, 200), 0.5},
                              {"drawn", false, 0, 0}};
    // Over the whole target (a cleared one is not filled in first), wholly inside, past the left and
    // bottom edges, past the right and top, wholly outside.
    const Place places[] = {{0, 0, map_w, map_h}, {0, 0, 90, 60}, {-9, 21, 90, 60}, {70, -7, 90, 60}, {95, 3, 90, 60}};
    for (const Ground& ground : grounds)
        for (const Place at : places)
            for (int shader : {blur_x, blur_y})
                for (double resolution : {map_w / 2.0, map_w * 0.37})
                    for (ByteLanes lanes : gm::byte_lanes_here())
                        for (int threads : {1, worker_pool_size()}) {
                            SCOPED_TRACE(::testing::Message()
                                         << ground.what << ", at " << at.x << "," << at.y << ", "
                                         << (shader == blur_x ? "rows" : "columns") << ", resolution " << resolution
                                         << ", lanes " << int(lanes) << ", " << threads << " threads");
                            const int map = surface_create(map_w, map_h), lamp = surface_create(lamp_w, lamp_h);
                            const int target_w = at.target_w, target_h = at.target_h;
                            const int target = surface_create(target_w, target_h);
                            SDL_UpdateTexture(surface_texture(lamp), nullptr, lamp_pixels.data(), lamp_w * 4);
                            const std::vector<uint32_t> drawn = random_light_pixels(random, target_w, target_h);
                            if (!ground.cleared)
                                SDL_UpdateTexture(surface_texture(target), nullptr, drawn.data(), target_w * 4);

                            // The map as the point lights lay it, its pixels kept once written back.
                            surface_set_target(map);
                            draw_clear(make_colour_rgb(36, 38, 58));
                            gpu_set_blendmode(bm_add);
                            draw_surface(lamp, 17, 9);
                            gpu_set_blendmode(bm_normal);
                            surface_reset_target();
                            held_target_keep_when_written(surface_texture(map));
                            const std::vector<Uint8> map_pixels = read_surface(map, map_w, map_h);

                            const UniformValue uniform_values[] = {{resolution, resolution}};
                            const std::span<const UniformValue> uniform(uniform_values);
                            std::vector<Uint8> output(map_pixels.size());
                            (shader == blur_x ? blur_pass_x : blur_pass_y)(map_pixels.data(), map_w, map_h, uniform,
                                                                           {.pixels = output.data()});
                            const std::vector<Uint8> want = added_by_renderer(output, ground, drawn, at);

                            blurred_onto_target(map, target, shader, resolution, ground, at, lanes, threads);
                            EXPECT_TRUE(read_surface(target, target_w, target_h) == want);

                            surface_free(map);
                            surface_free(lamp);
                            surface_free(target);
                        }
}

// Maps that are not opaque throughout, blurred onto a target cleared opaque black: the texels not
// opaque are each scaled by their alpha and land opaque, the opaque ones are themselves, as the
// renderer adds them.
TEST_F(ShaderAdded, OntoOpaqueBlackTexelsNotOpaqueAreScaledByTheirAlpha) {
    if (!sdl_context().software) END_TEST_MISSING("SDL's software renderer (the platform started another)");
    shader_define(blur_x, "shd_blur_x", {"resolution"}, blur_pass_x);
    shader_define(blur_y, "shd_blur_y", {"resolution"}, blur_pass_y);
    std::mt19937 random(2031);
    const std::vector<uint32_t> lamp_pixels = random_light_pixels(random, lamp_w, lamp_h);
    struct Map {
        const char* what;
        double clear_alpha;   // of the map's clear, before the lamp is added
        bool opaque_block;    // an opaque rectangle over part of it
    };
    const Map maps[] = {{"opaque", 1, false}, {"see-through", 0.4, false}, {"clear but for a block", 0, true}};
    const Ground black{"cleared black", true, c_black, 1};
    const Place whole{0, 0, map_w, map_h};
    const int dark = surface_create(map_w, map_h);
    surface_set_target(dark);
    draw_clear(c_black);
    surface_reset_target();
    for (const Map& m : maps)
        for (int shader : {blur_x, blur_y})
            for (ByteLanes lanes : gm::byte_lanes_here())
                for (int threads : {1, worker_pool_size()}) {
                    SCOPED_TRACE(::testing::Message() << m.what << ", " << (shader == blur_x ? "rows" : "columns")
                                                      << ", lanes " << int(lanes) << ", " << threads << " threads");
                    const int map = surface_create(map_w, map_h), lamp = surface_create(lamp_w, lamp_h);
                    const int target = surface_create(map_w, map_h);
                    SDL_UpdateTexture(surface_texture(lamp), nullptr, lamp_pixels.data(), lamp_w * 4);
                    surface_set_target(map);
                    draw_clear_alpha(make_colour_rgb(36, 38, 58), m.clear_alpha);
                    gpu_set_blendmode(bm_add);
                    if (m.opaque_block) {   // the renderer's rectangle, then every pixel read back by adding black
                        gpu_set_blendmode(bm_normal);
                        draw_set_colour(make_colour_rgb(200, 90, 30));
                        draw_rectangle(21, 7, 52, 30, false);
                        draw_set_colour(c_white);
                        gpu_set_blendmode(bm_add);
                        draw_surface(dark, 0, 0);
                    }
                    draw_surface(lamp, 17, 9);
                    gpu_set_blendmode(bm_normal);
                    surface_reset_target();
                    held_target_keep_when_written(surface_texture(map));
                    const std::vector<Uint8> map_pixels = read_surface(map, map_w, map_h);

                    const double resolution = map_w / 2.0;
                    const UniformValue uniform_values[] = {{resolution, resolution}};
                    std::vector<Uint8> output(map_pixels.size());
                    (shader == blur_x ? blur_pass_x : blur_pass_y)(map_pixels.data(), map_w, map_h,
                                                                   std::span<const UniformValue>(uniform_values),
                                                                   {.pixels = output.data()});
                    const std::vector<Uint8> want = added_by_renderer(output, black, {}, whole);

                    blurred_onto_target(map, target, shader, resolution, black, whole, lanes, threads);
                    EXPECT_TRUE(read_surface(target, map_w, map_h) == want);

                    surface_free(map);
                    surface_free(lamp);
                    surface_free(target);
                }
    surface_free(dark);
}

// A surface drawn through a shader onto itself: held as the target, it keeps no texels for the
// pass, so rows added into the held pixels never overwrite texels still to be read. The draw is
// left to the path that passes it through a texture of its own first.
TEST_F(ShaderAdded, OntoItselfIsLeftToThePathThroughItsOwnTexture) {
    if (!sdl_context().software) END_TEST_MISSING("SDL's software renderer (the platform started another)");
    shader_define(blur_x, "shd_blur_x", {"resolution"}, blur_pass_x);
    const int map = surface_create(map_w, map_h);
    surface_set_target(map);
    draw_clear(make_colour_rgb(36, 38, 58));
    surface_reset_target();
    held_target_keep_when_written(surface_texture(map));
    read_surface(map, map_w, map_h);
    surface_set_target(map);
    gpu_set_blendmode(bm_add);
    shader_set(blur_x);
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex quad[4] = {{{0, 0}, white, {0, 0}}, {{map_w, 0}, white, {1, 0}},
                                {{map_w, map_h}, white, {1, 1}}, {{0, map_h}, white, {0, 1}}};
    EXPECT_FALSE(shader_added_on_cpu(surface_texture(map), map_w, map_h, quad));
    shader_reset();
    gpu_set_blendmode(bm_normal);
    surface_reset_target();
    surface_free(map);
}

// Texels not kept on the CPU would have to be read back, which writes the target's held pixels
// back first: the draw is left to the path that reads them, which adds the same bytes.
TEST_F(ShaderAdded, TexelsNotKeptAreLeftToThePathThatReadsThemBack) {
    if (!sdl_context().software) END_TEST_MISSING("SDL's software renderer (the platform started another)");
    shader_define(blur_x, "shd_blur_x", {"resolution"}, blur_pass_x);
    const int map = surface_create(map_w, map_h), target = surface_create(map_w, map_h);
    surface_set_target(map);
    draw_clear(make_colour_rgb(36, 38, 58));
    surface_reset_target();
    surface_set_target(target);
    draw_clear(c_black);
    gpu_set_blendmode(bm_add);
    shader_set(blur_x);
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex quad[4] = {{{0, 0}, white, {0, 0}}, {{map_w, 0}, white, {1, 0}},
                                {{map_w, map_h}, white, {1, 1}}, {{0, map_h}, white, {0, 1}}};
    EXPECT_FALSE(shader_added_on_cpu(surface_texture(map), map_w, map_h, quad));
    shader_reset();
    gpu_set_blendmode(bm_normal);
    surface_reset_target();
    surface_free(map);
    surface_free(target);
}

}  // namespace
}  // namespace gm::testing
