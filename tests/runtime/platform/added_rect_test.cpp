// Rectangles added on the CPU give exactly what SDL's software renderer adds: random texels,
// tints and backgrounds, targets with and without alpha, rectangles partly or wholly outside
// the target, from a surface read back and from a shader's output, in every set of lanes.
#include <random>
#include <vector>

#include "runtime/platform/added_rect.h"
#include "runtime/platform/byte_lanes.h"
#include "runtime/platform/held_target.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/shader.h"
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

}  // namespace
}  // namespace gm::testing
