// A surface copied upright and unscaled with a blend the renderer cannot do is combined on the
// CPU from its texels: the target must come out as SDL drawing the copy alone and the blend
// equation combining that gives, for targets with and without alpha, copies partly or wholly
// outside the target, from a surface and from a shader's output; tinted or stretched copies,
// which the renderer still draws alone, too.
#include <random>
#include <vector>

#include "runtime/platform/blend.h"
#include "runtime/platform/blended_surface_copy.h"
#include "runtime/platform/byte_lanes.h"
#include "runtime/platform/held_target.h"
#include "runtime/platform/cpu_composite.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/shader.h"
#include "runtime/platform/test_pictures.h"

namespace gm::testing {
namespace {

using BlendedSurfaceCopy = PlatformTest;

constexpr int target_width = 70, target_height = 50, tw = 40, th = 30;

void copy_pass(const Uint8* in, int width, int height, std::span<const UniformValue>, const ShaderRows& out) {
    std::copy(in, in + static_cast<size_t>(width) * height * 4, out.rows(0, height, width));
    out.written(0, height);
}

struct Case {
    Uint32 format;
    SDL_Rect to;   // stretched where it is not tw x th
    SDL_Color tint;
    BlendFactors blend;
};

std::vector<uint32_t> read_target(SDL_Texture* target) {
    SDL_Renderer* renderer = sdl_context().renderer;
    std::vector<uint32_t> out(static_cast<size_t>(target_width) * target_height);
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), target_width * 4);
    return out;
}

// The copy alone, drawn by SDL onto a clear target the size of the target.
std::vector<uint32_t> drawn_alone_by_sdl(SDL_Texture* texture, const Case& c) {
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Texture* alone =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, target_width, target_height);
    SDL_SetRenderTarget(renderer, alone);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(texture, c.tint.a);
    SDL_RenderCopy(renderer, texture, nullptr, &c.to);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    std::vector<uint32_t> out = read_target(alone);
    SDL_DestroyTexture(alone);
    return out;
}

std::vector<uint32_t> combined(SDL_Texture* texture, const Case& c, const std::vector<uint32_t>& background) {
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Texture* target = SDL_CreateTexture(renderer, c.format, SDL_TEXTUREACCESS_TARGET, target_width, target_height);
    SDL_UpdateTexture(target, nullptr, background.data(), target_width * 4);
    target_push({target, target_width, target_height, Affine{}, -1});
    SDL_SetRenderTarget(renderer, target);
    const float l = static_cast<float>(c.to.x), t = static_cast<float>(c.to.y);
    const float r = l + static_cast<float>(c.to.w), b = t + static_cast<float>(c.to.h);
    SDL_Vertex quad[4] = {{{l, t}, c.tint, {0, 0}}, {{r, t}, c.tint, {1, 0}}, {{r, b}, c.tint, {1, 1}},
                          {{l, b}, c.tint, {0, 1}}};
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    gpu_set_blendmode_ext(c.blend.src, c.blend.dest);
    composite_on_cpu(texture, quad, indices);
    target_settle();   // the held pixels go back
    blend_reset();
    std::vector<uint32_t> out = read_target(target);
    target_pop();
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(target);
    return out;
}

TEST_F(BlendedSurfaceCopy, EqualsSdlDrawingTheCopyAloneAndTheBlendCombiningIt) {
    std::mt19937 random(2718);
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Texture* surface = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
    const std::vector<uint32_t> texels = random_light_pixels(random, tw, th);
    SDL_UpdateTexture(surface, nullptr, texels.data(), tw * 4);
    shader_define(0, "shd_copy", {}, copy_pass);

    const SDL_Color white{255, 255, 255, 255}, tinted{200, 90, 17, 140};
    const BlendFactors multiply{bm_dest_colour, bm_src_colour}, by_alpha{bm_dest_alpha, bm_inv_src_colour};
    std::vector<Case> cases;
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
        for (BlendFactors blend : {multiply, by_alpha})
            for (SDL_Color tint : {white, tinted}) {
                cases.push_back({format, {5, 7, tw, th}, tint, blend});        // inside
                cases.push_back({format, {-9, 40, tw, th}, tint, blend});      // past two edges
                cases.push_back({format, {50, -20, tw, th}, tint, blend});     // past two others
                cases.push_back({format, {80, 10, tw, th}, tint, blend});      // wholly outside
                cases.push_back({format, {3, 4, tw + 11, th}, tint, blend});   // stretched
            }
    for (bool through_shader : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << (c.format == SDL_PIXELFORMAT_ARGB8888 ? "ARGB" : "RGB") << " target, blend " << c.blend.src
                         << "," << c.blend.dest << ", tint " << int(c.tint.r) << "," << int(c.tint.a) << ", to "
                         << c.to.x << "," << c.to.y << " " << c.to.w << (through_shader ? ", a shader's output" : ""));
            if (through_shader) shader_set(0);
            SDL_Texture* texture = through_shader ? shader_texels(surface, tw, th) : surface;
            shader_reset();
            const std::vector<uint32_t> background = random_light_pixels(random, target_width, target_height);
            // What the target reads back as before the copy, and the copy alone combined into it.
            std::vector<uint32_t> expected = background;
            if (c.format == SDL_PIXELFORMAT_RGB888)
                for (uint32_t& p : expected) p |= 0xFF000000u;
            const std::vector<uint32_t> alone = drawn_alone_by_sdl(texture, c);
            gpu_set_blendmode_ext(c.blend.src, c.blend.dest);
            blend_pixels(reinterpret_cast<const Uint8*>(alone.data()), reinterpret_cast<Uint8*>(expected.data()),
                         expected.size());
            blend_reset();
            if (c.format == SDL_PIXELFORMAT_RGB888)
                for (uint32_t& p : expected) p |= 0xFF000000u;
            EXPECT_EQ(combined(texture, c, background), expected);
        }
    held_target_forget(surface);   // what the CPU kept of it goes with it
    SDL_DestroyTexture(surface);
}

// The light map's doubling multiply in vector lanes gives the bytes of the byte blend, texel
// by texel: random texels (uncovered ones among them) over random pixels, for targets with and
// without alpha, every length the lanes leave a remainder of.
TEST_F(BlendedSurfaceCopy, MultiplyTwiceInLanesGivesTheBytesOfTheByteBlend) {
    std::mt19937 random(31);
    for (bool alpha : {true, false})
        for (size_t count : {size_t{0}, size_t{1}, size_t{7}, size_t{8}, size_t{9}, size_t{16}, size_t{61}, size_t{300}}) {
            std::vector<uint32_t> texels = random_light_pixels(random, static_cast<int>(count), 1);
            for (size_t i = 0; i < count; i += 13) texels[i] = 0xFFFFFFFFu;   // white doubles, held to 255
            const std::vector<uint32_t> ground = random_light_pixels(random, static_cast<int>(count), 1);
            std::vector<uint32_t> want = ground;
            const BlendFactors before = blend_current();
            gpu_set_blendmode_ext(bm_dest_colour, bm_src_colour);
            blend_pixels(reinterpret_cast<const Uint8*>(texels.data()), reinterpret_cast<Uint8*>(want.data()), count);
            for (uint32_t& p : want) p |= alpha ? 0 : 0xFF000000u;
            gpu_set_blendmode_ext(bm_one, bm_zero);   // the multiply does not depend on the blend in force
            for (ByteLanes lanes : gm::byte_lanes_here()) {
                const ByteLanes was = byte_lanes_use(lanes);
                std::vector<uint32_t> got = ground;
                multiply_twice_pixels(texels.data(), got.data(), count, alpha);
                byte_lanes_use(was);
                EXPECT_EQ(got, want) << count << " pixels, alpha " << alpha << ", lanes " << int(lanes);
            }
            gpu_set_blendmode_ext(before.src, before.dest);
        }
}

}  // namespace
}  // namespace gm::testing
