// A light map's adds left owed to its kept pixels as drawing goes to the blur map, and landed by
// the blur across band by band just before it reads each band's rows: the light map, the blur map
// and the map blurred back must come out as SDL adding each light in turn and the renderer adding
// each pass's output give, in every set of lanes, on one thread and on all, with lights across the
// map's edges over an ambient fill drawn at an alpha. Whatever else reads the map first (the
// renderer, a pass that reads other rows, a copy multiplied over a view) finds the lights landed.
#include <cmath>
#include <iomanip>
#include <random>
#include <vector>

#include "runtime/needed_under_ci.h"
#include "runtime/platform/added_rect.h"
#include "runtime/platform/blend.h"
#include "runtime/platform/blur_pass.h"
#include "runtime/platform/byte_lanes.h"
#include "runtime/platform/held_target.h"
#include "runtime/platform/raster.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/shader.h"
#include "runtime/platform/test_pictures.h"
#include "runtime/worker_pool.h"

namespace gm::testing {
namespace {

using OwedAdds = PlatformTest;

constexpr int map_w = 100, map_h = 150;   // several bands of the passes' rows
constexpr int lamp_w = 44, lamp_h = 36;
constexpr int blur_x = 0, blur_y = 1;     // shader indices in this test
constexpr int ambient = 0x3A2624;         // a dim blue night, as the game's colours are BGR
constexpr double resolution = map_w / 2.0;

struct Light {
    SDL_Point at;
    double alpha;
};
// Past the top left, inside, past the right, past the bottom, over the middle at a fade.
const Light lights[] = {{{-15, -11}, 1}, {{30, 40}, 1}, {{80, 60}, 0.8}, {{10, 130}, 1}, {{35, 70}, 0.5}};

// What reads the map once its lights are drawn and drawing has gone to the blur map.
enum class Reader { blur_across, renderer, blur_down, multiply };

struct Case {
    const char* what;
    Reader reader;
};

SDL_Texture* added_texture(const std::vector<uint32_t>& texels, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(sdl_context().renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(t, nullptr, texels.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
    return t;
}

// SDL's light map: cleared black, the ambient filled at its alpha, each lamp added in turn.
std::vector<uint32_t> light_map_by_sdl(const std::vector<uint32_t>& lamp, double ambient_alpha) {
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Texture* map = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, map_w, map_h);
    SDL_Texture* lamp_texture = added_texture(lamp, lamp_w, lamp_h);
    SDL_SetRenderTarget(renderer, map);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Color fill = sdl_colour(ambient, ambient_alpha);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, fill.r, fill.g, fill.b, fill.a);
    SDL_RenderFillRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    for (const Light& l : lights) {
        SDL_SetTextureAlphaMod(lamp_texture, static_cast<Uint8>(std::lround(l.alpha * 255)));
        const SDL_Rect to{l.at.x, l.at.y, lamp_w, lamp_h};
        SDL_RenderCopy(renderer, lamp_texture, nullptr, &to);
    }
    std::vector<uint32_t> out(static_cast<size_t>(map_w) * map_h);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), map_w * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(lamp_texture);
    SDL_DestroyTexture(map);
    return out;
}

// A pass's output over `in`, added by the renderer onto a target cleared black: a blur map.
std::vector<uint32_t> blurred_by_sdl(const std::vector<uint32_t>& in, ShaderPass pass) {
    const UniformValue uniform[] = {{resolution, resolution}};
    std::vector<uint32_t> output(in.size());
    pass(reinterpret_cast<const Uint8*>(in.data()), map_w, map_h, std::span<const UniformValue>(uniform),
         {.pixels = reinterpret_cast<Uint8*>(output.data())});
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, map_w, map_h);
    SDL_Texture* texels = added_texture(output, map_w, map_h);
    SDL_SetRenderTarget(renderer, target);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texels, nullptr, nullptr);
    std::vector<uint32_t> out(in.size());
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), map_w * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(texels);
    SDL_DestroyTexture(target);
    return out;
}

// The map multiplied doubly over a view of random pixels, by the byte blend: what a light map
// drawn over the room gives.
std::vector<uint32_t> multiplied(const std::vector<uint32_t>& map, std::vector<uint32_t> view) {
    gpu_set_blendmode_ext(bm_dest_colour, bm_src_colour);
    blend_pixels(reinterpret_cast<const Uint8*>(map.data()), reinterpret_cast<Uint8*>(view.data()), view.size());
    blend_reset();
    return view;
}

// The point lights' frame up to the blur: the map cleared, the ambient filled, the lamps added,
// then drawing goes to the blur map, cleared black. An opaque ambient (the game's) is a clear the
// map is held with, whose pixels are then kept whole: the adds are left owed to them. One drawn at
// a lesser alpha is drawn by SDL first, and the map, held only under the lamps, goes back with
// them landed.
void lights_then_blur_map_cleared(int map, int lamp, int blur, double ambient_alpha) {
    surface_set_target(map);
    draw_clear(c_black);
    draw_set_alpha(ambient_alpha);
    draw_set_colour(ambient);
    draw_rectangle(0, 0, map_w, map_h, false);
    draw_set_alpha(1);
    draw_set_colour(c_white);
    gpu_set_blendmode(bm_add);
    for (const Light& l : lights) draw_surface_ext(lamp, l.at.x, l.at.y, 1, 1, 0, c_white, l.alpha);
    surface_reset_target();
    gpu_set_blendmode(bm_normal);
    surface_set_target(blur);
    draw_clear(c_black);
}

// `source` drawn through the shader, added onto the current target; the target is then let go.
void draw_through(int source, int shader) {
    gpu_set_blendmode(bm_add);
    shader_set(shader);
    shader_set_uniform_f(shader_get_uniform(shader, "resolution"), resolution, resolution);
    draw_surface(source, 0, 0);
    shader_reset();
    gpu_set_blendmode(bm_normal);
    surface_reset_target();
}

// One run of the frame up to the reader, in the lanes and threads in use, against SDL's bytes. The
// lamp's texels are new each run: what the map's buffer held from the run before never passes.
void check_reader(Reader reader, double ambient_alpha, std::mt19937& random) {
    const std::vector<uint32_t> lamp_texels = random_light_pixels(random, lamp_w, lamp_h);
    const std::vector<uint32_t> view_pixels = random_light_pixels(random, map_w, map_h);
    const std::vector<uint32_t> lit = light_map_by_sdl(lamp_texels, ambient_alpha);
    const int map = surface_create(map_w, map_h), blur = surface_create(map_w, map_h);
    const int lamp = surface_create(lamp_w, lamp_h), view = surface_create(map_w, map_h);
    SDL_UpdateTexture(surface_texture(lamp), nullptr, lamp_texels.data(), lamp_w * 4);
    SDL_UpdateTexture(surface_texture(view), nullptr, view_pixels.data(), map_w * 4);
    // Read once on the CPU, the lamp's texels are at hand and its adds wait; the map is read whole
    // by the blurs, so its pixels are kept as they are let go.
    ASSERT_EQ(texels_read_on_cpu(lamp, lamp_w, lamp_h), lamp_texels);
    held_target_keep_when_written(surface_texture(map));
    lights_then_blur_map_cleared(map, lamp, blur, ambient_alpha);
    switch (reader) {
    case Reader::blur_across: {
        draw_through(map, blur_x);
        const std::vector<uint32_t> across = blurred_by_sdl(lit, blur_pass_x);
        EXPECT_EQ(read_surface_pixels(blur, map_w, map_h), across);
        surface_set_target(map);
        draw_clear(c_black);
        draw_through(blur, blur_y);
        EXPECT_EQ(read_surface_pixels(map, map_w, map_h), blurred_by_sdl(across, blur_pass_y));
        break;
    }
    case Reader::renderer:
        surface_reset_target();
        EXPECT_EQ(read_surface_pixels(map, map_w, map_h), lit);
        break;
    case Reader::blur_down:
        draw_through(map, blur_y);
        EXPECT_EQ(read_surface_pixels(blur, map_w, map_h), blurred_by_sdl(lit, blur_pass_y));
        EXPECT_EQ(read_surface_pixels(map, map_w, map_h), lit);
        break;
    case Reader::multiply:
        surface_reset_target();
        surface_set_target(view);
        gpu_set_blendmode_ext(bm_dest_colour, bm_src_colour);
        draw_surface(map, 0, 0);
        gpu_set_blendmode(bm_normal);
        surface_reset_target();
        EXPECT_EQ(read_surface_pixels(view, map_w, map_h), multiplied(lit, view_pixels));
        break;
    }
    for (int s : {map, blur, lamp, view}) surface_free(s);
}

TEST_F(OwedAdds, LightsLandedAsTheBlurReadsThemGiveSdlsBytesAndEveryOtherReaderFindsThemLanded) {
    if (!sdl_context().software) END_TEST_MISSING("SDL's software renderer (the platform started another)");
    shader_define(blur_x, "shd_blur_x", {"resolution"}, blur_pass_x, true);
    shader_define(blur_y, "shd_blur_y", {"resolution"}, blur_pass_y);
    std::mt19937 random(4242);
    const Case cases[] = {
        {"blurred across then down, as the frame does", Reader::blur_across},
        {"read back by the renderer", Reader::renderer},
        {"blurred down, a pass reading other rows", Reader::blur_down},
        {"multiplied over a view", Reader::multiply},
    };
    for (double ambient_alpha : {1.0, 0.6})
        for (const Case& c : cases)
            for (ByteLanes lanes : gm::byte_lanes_here())
                for (int threads : {1, worker_pool_size()}) {
                    SCOPED_TRACE(::testing::Message() << c.what << ", ambient at " << std::setprecision(2) << ambient_alpha << ", lanes "
                                                      << int(lanes) << ", " << threads << " threads");
                    const ByteLanes lanes_before = byte_lanes_use(lanes);
                    const int threads_before = worker_pool_use(threads);
                    check_reader(c.reader, ambient_alpha, random);
                    worker_pool_use(threads_before);
                    byte_lanes_use(lanes_before);
                }
}

// Taken by a reader, the owed adds land band by band in whatever order its threads reach them,
// and what it never asked for lands once it is done; nothing is owed after.
TEST_F(OwedAdds, TakenTheyLandByBandsInAnyOrderAndTheRestOnceDone) {
    if (!sdl_context().software) END_TEST_MISSING("SDL's software renderer (the platform started another)");
    std::mt19937 random(777);
    const std::vector<uint32_t> lamp_texels = random_light_pixels(random, lamp_w, lamp_h);
    const std::vector<uint32_t> lit = light_map_by_sdl(lamp_texels, 1);
    struct Bands {
        const char* what;
        std::vector<std::pair<int, int>> rows;   // asked for in this order
    };
    const Bands orders[] = {
        {"from the bottom up, one band twice", {{120, 150}, {90, 120}, {60, 90}, {90, 120}, {0, 60}}},
        {"a few rows only, the rest once done", {{7, 9}, {140, 141}}},
        {"none", {}},
    };
    for (const Bands& order : orders)
        for (ByteLanes lanes : gm::byte_lanes_here()) {
            SCOPED_TRACE(::testing::Message() << order.what << ", lanes " << int(lanes));
            const ByteLanes lanes_before = byte_lanes_use(lanes);
            const int map = surface_create(map_w, map_h), blur = surface_create(map_w, map_h);
            const int lamp = surface_create(lamp_w, lamp_h);
            SDL_UpdateTexture(surface_texture(lamp), nullptr, lamp_texels.data(), lamp_w * 4);
            ASSERT_EQ(texels_read_on_cpu(lamp, lamp_w, lamp_h), lamp_texels);
            held_target_keep_when_written(surface_texture(map));
            lights_then_blur_map_cleared(map, lamp, blur, 1);
            const HeldPixels kept = held_target_kept_pixels(surface_texture(map), true);
            ASSERT_TRUE(kept.pixels);
            ASSERT_TRUE(take_owed_adds(surface_texture(map), kept.pixels));
            for (const auto& [first, end] : order.rows) land_taken_rows(first, end);
            land_taken_rest();
            EXPECT_FALSE(take_owed_adds(surface_texture(map), kept.pixels));
            const std::vector<uint32_t> landed(kept.pixels, kept.pixels + static_cast<size_t>(map_w) * map_h);
            EXPECT_EQ(landed, lit);
            surface_reset_target();
            EXPECT_EQ(read_surface_pixels(map, map_w, map_h), lit);
            for (int s : {map, blur, lamp}) surface_free(s);
            byte_lanes_use(lanes_before);
        }
}

}  // namespace
}  // namespace gm::testing
