// Rectangles added on the CPU give exactly what SDL's software renderer adds: random texels,
// tints and backgrounds, targets with and without alpha, rectangles partly or wholly outside
// the target, from a surface read back and from a shader's output, in every set of lanes; and
// runs of adds that wait to land together, as SDL adds them one after another.
#include <cmath>
#include <random>
#include <vector>

#include "runtime/platform/added_rect.h"
#include "runtime/platform/blend.h"
#include "runtime/platform/byte_lanes.h"
#include "runtime/platform/colour.h"
#include "runtime/platform/held_target.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/shader.h"
#include "runtime/platform/surface.h"
#include "runtime/platform/test_pictures.h"

namespace gm::testing {
namespace {

using AddedRect = PlatformTest;

constexpr int target_width = 70, target_height = 50;

void copy_pass(const Uint8* in, int width, int height, std::span<const UniformValue>, const ShaderRows& out) {
    std::copy(in, in + static_cast<size_t>(width) * height * 4, out.rows(0, height, width));
    out.written(0, height);
}

struct Case {
    Uint32 format;
    SDL_Rect from, to;
    SDL_Color tint;
    int source;   // which of the sources below
};

const char* const source_names[] = {"a surface", "a surface without alpha", "a shader's output"};

// The target after the texture's rectangle is added onto it, by SDL or on the CPU.
std::vector<uint32_t> added(const Case& c, const std::vector<uint32_t>& background, SDL_Texture* texture,
                            bool on_cpu) {
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Texture* target = SDL_CreateTexture(renderer, c.format, SDL_TEXTUREACCESS_TARGET, target_width, target_height);
    SDL_UpdateTexture(target, nullptr, background.data(), target_width * 4);
    target_push({target, target_width, target_height, Affine{}, -1});
    SDL_SetRenderTarget(renderer, target);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
    if (on_cpu) {
        EXPECT_TRUE(add_rect_on_cpu(texture, c.from, c.to, c.tint));
        target_settle();   // the held pixels go back
    } else {
        SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(texture, c.tint.a);
        SDL_RenderCopy(renderer, texture, &c.from, &c.to);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    std::vector<uint32_t> out(background.size());
    // As every reader of the target sees it: the unused top byte of a target without alpha reads
    // as full alpha (the CPU's pixels go back by whole tiles, that byte cleared).
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), target_width * 4);
    target_pop();
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(target);
    return out;
}

TEST_F(AddedRect, EqualsSdlAddingTheSameRectangle) {
    std::mt19937 random(4242);
    SDL_Renderer* renderer = sdl_context().renderer;
    constexpr int tw = 40, th = 30;
    SDL_Texture* surface = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
    SDL_Texture* opaque = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, tw, th);
    const std::vector<uint32_t> texels = random_light_pixels(random, tw, th);
    SDL_UpdateTexture(surface, nullptr, texels.data(), tw * 4);
    SDL_UpdateTexture(opaque, nullptr, texels.data(), tw * 4);
    shader_define(0, "shd_copy", {}, copy_pass);
    shader_set(0);
    SDL_Texture* shader_output = shader_texels(surface, tw, th);
    shader_reset();
    ASSERT_NE(shader_output, surface);
    SDL_Texture* const sources[] = {surface, opaque, shader_output};

    const SDL_Color white{255, 255, 255, 255}, faint{255, 255, 255, 26}, tinted{200, 90, 17, 140};
    std::vector<Case> cases;
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
        for (int source : {0, 1, 2})
            for (SDL_Color tint : {white, faint, tinted}) {
                cases.push_back({format, {0, 0, tw, th}, {5, 7, tw, th}, tint, source});       // inside
                cases.push_back({format, {3, 2, 31, 17}, {-9, 40, 31, 17}, tint, source});     // past two edges
                cases.push_back({format, {0, 0, tw, th}, {50, -20, tw, th}, tint, source});    // past two others
                cases.push_back({format, {0, 0, tw, th}, {80, 10, tw, th}, tint, source});     // wholly outside
                cases.push_back({format, {1, 1, 1, 1}, {0, 49, 1, 1}, tint, source});          // one texel
            }
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.format == SDL_PIXELFORMAT_ARGB8888 ? "ARGB" : "RGB") << " target, "
                                          << source_names[c.source] << ", tint "
                                          << int(c.tint.r) << "," << int(c.tint.g) << "," << int(c.tint.b) << ","
                                          << int(c.tint.a) << ", to " << c.to.x << "," << c.to.y);
        const std::vector<uint32_t> background = random_light_pixels(random, target_width, target_height);
        SDL_Texture* texture = sources[c.source];
        const std::vector<uint32_t> by_sdl = added(c, background, texture, false);
        for (ByteLanes lanes : gm::byte_lanes_here()) {
            const ByteLanes before = byte_lanes_use(lanes);
            EXPECT_EQ(added(c, background, texture, true), by_sdl) << "lanes " << int(lanes);
            byte_lanes_use(before);
        }
    }
    held_target_forget(surface);   // what the CPU kept of them goes with them
    held_target_forget(opaque);
    SDL_DestroyTexture(surface);
    SDL_DestroyTexture(opaque);
}


// Surfaces added one after another onto a surface cleared or drawn: each add waits for the next
// to land with it, except where reading the next one back could take the place of texels still
// waiting (more sources than are kept). Adds over most of their bounds, or a few far apart. The
// same copies by SDL, in the same order, give the bytes.
TEST_F(AddedRect, AddsWaitingToLandTogetherGiveTheBytesOfSdlAddingEachInTurn) {
    if (!sdl_context().software) GTEST_SKIP() << "SDL's software renderer only";
    SDL_Renderer* renderer = sdl_context().renderer;
    std::mt19937 random(2828);
    constexpr int size = 24, count = 9, map_width = 100, map_height = 70;
    struct Add {
        int source;
        int x, y;
        int colour;
        double alpha;
    };
    const int colours[] = {make_colour_rgb(255, 255, 255), make_colour_rgb(200, 90, 17)};
    const double alphas[] = {1, 0.1, 0.5};
    // Sources 0 to 7 read back and kept, then added again (all waiting), then an eighth read back
    // (the kept texels it would take the place of first land), then the first again.
    std::vector<Add> many;
    for (int round = 0; round < 2; ++round)
        for (int source = 0; source < count - 1; ++source) many.push_back({source, 0, 0, 0, 1});
    many.push_back({count - 1, 0, 0, 0, 1});
    many.push_back({0, 0, 0, 0, 1});
    for (Add& a : many) {
        a.x = std::uniform_int_distribution<int>(-size / 2, map_width - size / 2)(random);
        a.y = std::uniform_int_distribution<int>(-size / 2, map_height - size / 2)(random);
        a.colour = colours[random() % 2];
        a.alpha = alphas[random() % 3];
    }
    std::vector<Add> far_apart = {{1, 3, 2, colours[0], 1}, {2, map_width - 30, map_height - 27, colours[1], 0.5},
                                        {1, map_width - 20, 5, colours[0], 0.1}};
    // Far-apart adds of texels read before (at hand): all three wait, and land as drawing goes
    // elsewhere, onto their own target, not the one drawn into next.
    struct Run {
        const char* what;
        const std::vector<Add>* adds;
        bool read_first;
    };
    const Run runs[] = {{"many adds", &many, false}, {"adds far apart", &far_apart, false},
                        {"adds far apart, their texels read before", &far_apart, true}};
    for (const Run& run : runs)
    for (bool cleared : {true, false}) {
        SCOPED_TRACE(::testing::Message() << run.what << (cleared ? " onto a clear" : " onto a drawn surface"));
        const std::vector<Add>& adds = *run.adds;
        std::vector<std::vector<uint32_t>> texels;
        for (int k = 0; k < count; ++k) texels.push_back(random_light_pixels(random, size, size));
        const std::vector<uint32_t> drawn = random_light_pixels(random, map_width, map_height);
        const int colour_cleared = make_colour_rgb(36, 38, 58);

        // By SDL: each texture copied in turn, tinted as the draw tints it.
        const int reference = surface_create(map_width, map_height);
        surface_set_target(reference);
        if (cleared) draw_clear(colour_cleared);
        surface_reset_target();
        target_settle();
        if (!cleared) SDL_UpdateTexture(surface_texture(reference), nullptr, drawn.data(), map_width * 4);
        std::vector<SDL_Texture*> copies;
        for (const std::vector<uint32_t>& t : texels) {
            copies.push_back(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size));
            SDL_UpdateTexture(copies.back(), nullptr, t.data(), size * 4);
            SDL_SetTextureBlendMode(copies.back(), SDL_BLENDMODE_ADD);
        }
        SDL_SetRenderTarget(renderer, surface_texture(reference));
        for (const Add& a : adds) {
            SDL_Texture* copy = copies[static_cast<size_t>(a.source)];
            SDL_SetTextureColorMod(copy, colour_get_red(a.colour), colour_get_green(a.colour), colour_get_blue(a.colour));
            SDL_SetTextureAlphaMod(copy, static_cast<Uint8>(std::lround(a.alpha * 255)));
            const SDL_Rect to{a.x, a.y, size, size};
            SDL_RenderCopy(renderer, copy, nullptr, &to);
        }
        SDL_SetRenderTarget(renderer, nullptr);
        const std::vector<uint32_t> by_sdl = read_surface_pixels(reference, map_width, map_height);
        for (SDL_Texture* copy : copies) SDL_DestroyTexture(copy);
        surface_free(reference);

        for (ByteLanes lanes : gm::byte_lanes_here()) {
            const ByteLanes before = byte_lanes_use(lanes);
            std::vector<int> sources;
            for (const std::vector<uint32_t>& t : texels) {
                sources.push_back(surface_create(size, size));
                SDL_UpdateTexture(surface_texture(sources.back()), nullptr, t.data(), size * 4);
                if (run.read_first) {
                    ASSERT_EQ(texels_read_on_cpu(sources.back(), size, size), t);
                }
            }
            const int map = surface_create(map_width, map_height);
            if (!cleared) SDL_UpdateTexture(surface_texture(map), nullptr, drawn.data(), map_width * 4);
            surface_set_target(map);
            if (cleared) draw_clear(colour_cleared);
            gpu_set_blendmode(bm_add);
            for (const Add& a : adds)
                draw_surface_ext(sources[static_cast<size_t>(a.source)], a.x, a.y, 1, 1, 0, a.colour, a.alpha);
            gpu_set_blendmode(bm_normal);
            surface_reset_target();
            target_settle();
            EXPECT_EQ(read_surface_pixels(map, map_width, map_height), by_sdl) << "lanes " << int(lanes);
            surface_free(map);
            for (int source : sources) surface_free(source);
            byte_lanes_use(before);
        }
    }
}

}  // namespace
}  // namespace gm::testing
