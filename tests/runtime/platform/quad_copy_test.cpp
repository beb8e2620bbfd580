// Upright quads that SDL's software renderer copies as rectangles (unturned or turned half
// round, at any place, grown, shrunk or of their own size, partly off the target) drawn into the held copy of the
// target on the CPU give exactly the bytes of SDL drawing the same quad alone, over random
// textures, tints, blends and backgrounds, on targets with and without alpha.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "runtime/needed_under_ci.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/texture_store.h"
#include "runtime/platform/test_pictures.h"
#include "runtime/platform/triangle_blit.h"
#include "runtime/platform/vertex_shapes.h"
#include "runtime/sprites.h"

namespace gm::testing {
namespace {

using QuadCopyTest = PlatformTest;

constexpr int target_width = 90, target_height = 70;
constexpr int indices[6] = {0, 1, 2, 0, 2, 3};

struct Case {
    Uint32 format;
    std::vector<uint32_t> background;   // in the target's format
    int tex_width, tex_height;
    std::vector<uint32_t> texels;       // 0xRRGGBBAA
    SDL_Vertex quad[4];
    SDL_BlendMode mode;
};

// A random case; one draw from the generator per statement.
Case random_case(std::mt19937& rng) {
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Case c;
    const int format_pick = whole(0, 1);
    c.format = format_pick ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
    // Without alpha, the top byte as SDL writes it: zero.
    const uint32_t kept = format_pick ? 0xFFFFFFFFu : 0xFFFFFFu;
    for (int i = 0; i < target_width * target_height; ++i) {
        const uint32_t p = static_cast<uint32_t>(rng());
        c.background.push_back(p & kept);
    }
    c.tex_width = whole(1, 30);
    c.tex_height = whole(1, 30);
    c.texels = random_texels(rng, c.tex_width * c.tex_height);
    c.mode = random_blend(rng);
    const SDL_Color colour = random_tint(rng);
    // The whole frame or a part of it; its texel coordinates as the sprite code makes them.
    const int part = whole(0, 1);
    const int u0 = part ? whole(0, c.tex_width - 1) : 0, v0 = part ? whole(0, c.tex_height - 1) : 0;
    const int u1 = part ? whole(u0 + 1, c.tex_width) : c.tex_width;
    const int v1 = part ? whole(v0 + 1, c.tex_height) : c.tex_height;
    // The view's zoom, its own size, any size, or shrunk; on whole pixels or anywhere.
    const int scale_pick = whole(0, 3);
    const double any_scale = uniform(0.3, 3.5);
    const double scale = scale_pick == 0 ? 2 : scale_pick == 1 ? 1 : scale_pick == 2 ? any_scale : 0.5;
    const double x = uniform(-25, target_width + 5), y = uniform(-25, target_height + 5);
    const int on_whole = whole(0, 2);
    const double px = on_whole == 0 ? std::round(x) : x, py = on_whole == 0 ? std::round(y) : y;
    const double w = (u1 - u0) * scale, h = (v1 - v0) * scale;
    // Corners clockwise from the local top left; turned half round, the corners trade places.
    const int half_turned = whole(0, 1);
    const double xs[4] = {px, px + w, px + w, px}, ys[4] = {py, py, py + h, py + h};
    const double us[4] = {double(u0), double(u1), double(u1), double(u0)};
    const double vs[4] = {double(v0), double(v0), double(v1), double(v1)};
    for (int k = 0; k < 4; ++k) {
        const int at = half_turned ? (k + 2) % 4 : k;
        c.quad[k] = {{static_cast<float>(xs[at]), static_cast<float>(ys[at])},
                     colour,
                     {static_cast<float>(us[k] / c.tex_width), static_cast<float>(vs[k] / c.tex_height)}};
    }
    return c;
}

SDL_Texture* target_of(const Case& c) {
    SDL_Texture* t = SDL_CreateTexture(sdl_context().renderer, c.format, SDL_TEXTUREACCESS_TARGET, target_width,
                                       target_height);
    SDL_UpdateTexture(t, nullptr, c.background.data(), target_width * 4);
    return t;
}

// The target's bytes; without alpha, the top byte is padding that SDL's alpha blitter fills
// with what it works out and that nothing reads (the held copy writes it as zero): left out.
std::vector<uint32_t> read_back(const Case& c, SDL_Texture* target) {
    SDL_Renderer* renderer = sdl_context().renderer;
    std::vector<uint32_t> out(c.background.size());
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderReadPixels(renderer, nullptr, c.format, out.data(), target_width * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    if (c.format == SDL_PIXELFORMAT_RGB888)
        for (uint32_t& p : out) p &= 0xFFFFFFu;
    return out;
}

// The frame's texture from the texture store, which knows its pixels.
SDL_Texture* frame_texture(const Case& c) {
    sprite_define(0, sprite_of(c.tex_width, c.tex_height, 0, 0));
    sprite_set_pixels(0, 0, c.tex_width, c.tex_height, c.texels.data());
    return sprite_texture(0, 0).texture;
}

// What SDL's software renderer draws of the quad alone.
std::vector<uint32_t> drawn_by_sdl(const Case& c, SDL_Texture* texture) {
    SDL_Texture* target = target_of(c);
    SDL_SetRenderTarget(sdl_context().renderer, target);
    SDL_SetTextureBlendMode(texture, c.mode);
    SDL_RenderGeometry(sdl_context().renderer, texture, c.quad, 4, indices, 6);
    std::vector<uint32_t> out = read_back(c, target);
    SDL_DestroyTexture(target);
    return out;
}

// The copy the quad makes, drawn on the CPU into the held pixels and written back.
std::vector<uint32_t> drawn_on_cpu(const Case& c, SDL_Texture* texture, const QuadCopy& copy, bool& drawn) {
    SDL_Texture* target = target_of(c);
    target_push({target, target_width, target_height, Affine{}, -1});
    drawn = copy_on_cpu(texture, copy.from, copy.to, c.quad[0].color, c.mode, copy.mirror_x, copy.mirror_y);
    target_pop();
    target_settle();
    std::vector<uint32_t> out = read_back(c, target);
    SDL_DestroyTexture(target);
    return out;
}

TEST_F(QuadCopyTest, UprightAndHalfTurnedQuadsGiveTheBytesOfTheSoftwareRenderer) {
    if (!sdl_context().software) END_TEST_MISSING("SDL's software renderer (the platform started another)");
    std::mt19937 rng(41);
    int compared = 0, mirrored = 0, off_target = 0, unscaled = 0;
    for (int n = 0; n < 700; ++n) {
        const Case c = random_case(rng);
        QuadCopy copy;
        if (!quad_copy(c.quad, indices, c.tex_width, c.tex_height, target_width, target_height, copy)) continue;
        const bool mirror = copy.mirror_x || copy.mirror_y;
        // Mirrored copies without blending stay with the renderer.
        const bool expected = !(mirror && c.mode == SDL_BLENDMODE_NONE);
        SDL_Texture* texture = frame_texture(c);
        bool drawn = false;
        const std::vector<uint32_t> cpu = drawn_on_cpu(c, texture, copy, drawn);
        ASSERT_EQ(drawn, expected) << "case " << n;
        if (!drawn) continue;
        const std::vector<uint32_t> sdl = drawn_by_sdl(c, texture);
        const auto first = std::mismatch(cpu.begin(), cpu.end(), sdl.begin());
        const long at = first.first - cpu.begin();
        ASSERT_TRUE(first.first == cpu.end())
            << "case " << n << ": first at " << at % target_width << "," << at / target_width << " cpu " << std::hex
            << *first.first << " sdl " << *first.second << std::dec << " mode " << c.mode << " format "
            << (c.format == SDL_PIXELFORMAT_RGB888 ? "rgb" : "argb") << " from " << copy.from.x << "," << copy.from.y
            << " " << copy.from.w << "x" << copy.from.h << " to " << copy.to.x << "," << copy.to.y << " " << copy.to.w
            << "x" << copy.to.h << (mirror ? " mirrored" : "");
        ++compared;
        mirrored += mirror;
        unscaled += copy.from.w == copy.to.w && copy.from.h == copy.to.h;
        off_target += copy.to.x < 0 || copy.to.y < 0 || copy.to.x + copy.to.w > target_width ||
                      copy.to.y + copy.to.h > target_height;
    }
    // Enough of each kind to say something.
    EXPECT_GT(compared, 250);
    EXPECT_GT(mirrored, 80);
    EXPECT_GT(off_target, 40);
    EXPECT_GT(unscaled, 40);
}

// Quads the renderer draws as triangles (mirrored one way, turned by a quarter), fills in their
// vertex colour (no texel across), or over texels outside the texture are not taken for copies.
TEST_F(QuadCopyTest, OtherQuadsAreNotTakenForCopies) {
    const SDL_Color white{255, 255, 255, 255};
    auto quad = [&](float x0, float y0, float x1, float y1, float u1, float v1) {
        return std::vector<SDL_Vertex>{{{x0, y0}, white, {0, 0}}, {{x1, y0}, white, {u1, 0}},
                                       {{x1, y1}, white, {u1, v1}}, {{x0, y1}, white, {0, v1}}};
    };
    QuadCopy copy;
    EXPECT_TRUE(quad_copy(quad(10.5f, 4.25f, 30.5f, 14.25f, 1, 1), indices, 10, 5, 64, 64, copy));
    EXPECT_EQ(copy.to.x, 10);
    EXPECT_EQ(copy.to.y, 4);
    EXPECT_EQ(copy.to.w, 20);
    EXPECT_FALSE(copy.mirror_x || copy.mirror_y);
    EXPECT_TRUE(quad_copy(quad(30.5f, 14.25f, 10.5f, 4.25f, 1, 1), indices, 10, 5, 64, 64, copy));
    EXPECT_TRUE(copy.mirror_x && copy.mirror_y);
    EXPECT_EQ(copy.to.x, 10);
    const struct {
        const char* what;
        std::vector<SDL_Vertex> v;
    } others[] = {
        {"mirrored across", quad(30, 4, 10, 14, 1, 1)},
        {"mirrored down", quad(10, 14, 30, 4, 1, 1)},
        {"turned a quarter",
         {{{10, 24}, white, {0, 0}}, {{10, 4}, white, {1, 0}}, {{20, 4}, white, {1, 1}}, {{20, 24}, white, {0, 1}}}},
        {"no texel across", quad(10, 4, 30, 14, 0.05f, 1)},
        {"texels past the texture", quad(10, 4, 30, 14, 1.5f, 1)},
        {"wholly off the target", quad(70, 4, 90, 14, 1, 1)},
    };
    for (const auto& o : others) EXPECT_FALSE(quad_copy(o.v, indices, 10, 5, 64, 64, copy)) << o.what;
    std::vector<SDL_Vertex> two_colours = quad(10, 4, 30, 14, 1, 1);
    two_colours[3].color.g = 0;
    EXPECT_FALSE(quad_copy(two_colours, indices, 10, 5, 64, 64, copy));
}

}  // namespace
}  // namespace gm::testing
