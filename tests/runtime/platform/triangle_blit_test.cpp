// Turned and mirrored textured quads drawn on the CPU give exactly what SDL's software
// renderer gives: the same pixels over random textures, turns, scales, mirrorings, tints,
// blends and backgrounds, on targets with and without alpha, partly outside the target too,
// one pixel at a time and in vector lanes.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "runtime/platform/byte_lanes.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/test_pictures.h"
#include "runtime/platform/triangle_blit.h"

namespace gm::testing {
namespace {

using TriangleBlit = PlatformTest;

constexpr int target_width = 80, target_height = 60;

struct Case {
    Uint32 format;
    std::vector<uint32_t> background;   // in the target's format
    int tex_width, tex_height;
    std::vector<uint32_t> texels;       // 0xRRGGBBAA
    SDL_Vertex quad[4];
    SDL_BlendMode mode;
};

uint32_t argb(uint32_t rgba) { return (rgba >> 8) | (rgba << 24); }

// What SDL's software renderer draws.
std::vector<uint32_t> drawn_by_sdl(const Case& c) {
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Texture* target = SDL_CreateTexture(renderer, c.format, SDL_TEXTUREACCESS_TARGET, target_width, target_height);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             c.tex_width, c.tex_height);
    std::vector<uint32_t> texels;
    for (uint32_t p : c.texels) texels.push_back(argb(p));
    SDL_UpdateTexture(texture, nullptr, texels.data(), c.tex_width * 4);
    SDL_UpdateTexture(target, nullptr, c.background.data(), target_width * 4);
    SDL_SetRenderTarget(renderer, target);
    SDL_SetTextureBlendMode(texture, c.mode);
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, c.quad, 4, indices, 6);
    std::vector<uint32_t> out(c.background.size());
    SDL_RenderReadPixels(renderer, nullptr, c.format, out.data(), target_width * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(texture);
    SDL_DestroyTexture(target);
    return out;
}

std::vector<uint32_t> drawn_on_cpu(const Case& c, bool& drawn) {
    std::vector<uint32_t> out = c.background;
    BlitTarget target{out.data(), target_width, target_width, target_height, c.format == SDL_PIXELFORMAT_ARGB8888, 0, 0};
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    drawn = blit_triangles({c.texels.data(), c.tex_width, c.tex_height}, c.quad, indices, c.mode, target);
    return out;
}

// A random case; one draw from the generator per statement.
Case random_case(std::mt19937& rng) {
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Case c;
    const int format_pick = whole(0, 1);
    c.format = format_pick ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
    for (int i = 0; i < target_width * target_height; ++i) {
        const uint32_t p = static_cast<uint32_t>(rng());
        c.background.push_back(p);
    }
    c.tex_width = whole(1, 24);
    c.tex_height = whole(1, 24);
    c.texels = random_texels(rng, c.tex_width * c.tex_height);
    c.mode = random_blend(rng);
    const SDL_Color colour = random_tint(rng);
    // Part of the texture, turned and scaled about its origin, placed at any fraction.
    const int u0 = whole(0, c.tex_width - 1), v0 = whole(0, c.tex_height - 1);
    const int u1 = whole(u0 + 1, c.tex_width), v1 = whole(v0 + 1, c.tex_height);
    // Turned, or upright and mirrored one way or both.
    const int upright = whole(0, 2);
    const double turn = uniform(0, 2 * std::numbers::pi);
    const double angle = upright ? 0 : turn;
    const int flip_x = whole(0, 1), flip_y = whole(0, 1);
    const double xscale = uniform(0.5, 4) * (upright && flip_x ? -1 : 1);
    const double yscale = uniform(0.5, 4) * (upright && flip_y ? -1 : 1);
    const double x = uniform(-20, target_width + 20), y = uniform(-20, target_height + 20);
    const double ox = uniform(0, u1 - u0), oy = uniform(0, v1 - v0);
    const double lx[4] = {-ox, u1 - u0 - ox, u1 - u0 - ox, -ox};
    const double ly[4] = {-oy, -oy, v1 - v0 - oy, v1 - v0 - oy};
    const double tu[4] = {double(u0), double(u1), double(u1), double(u0)};
    const double tv[4] = {double(v0), double(v0), double(v1), double(v1)};
    const double cs = std::cos(angle), sn = std::sin(angle);
    for (int k = 0; k < 4; ++k) {
        const double sx = lx[k] * xscale, sy = ly[k] * yscale;
        c.quad[k] = {{static_cast<float>(x + cs * sx + sn * sy), static_cast<float>(y - sn * sx + cs * sy)},
                     colour,
                     {static_cast<float>(tu[k] / c.tex_width), static_cast<float>(tv[k] / c.tex_height)}};
    }
    return c;
}

// Each width of vector lanes, the plain loop first: the byte lanes, and above AVX2 the AVX-512
// rows where the processor has them (else AVX2 again).
struct Lanes {
    const char* name;
    ByteLanes bytes;
    bool wide;
    // In use from now on; the lanes in use before.
    Lanes use() const { return {"before", byte_lanes_use(bytes), triangle_blit_wide_lanes_use(wide)}; }
};
const Lanes every_lanes[] = {{"plain", ByteLanes::plain, false},
                             {"sse2", ByteLanes::sse2, false},
                             {"avx2", ByteLanes::avx2, false},
                             {"avx512", ByteLanes::avx2, true}};

TEST_F(TriangleBlit, TurnedAndMirroredQuadsMatchTheSoftwareRendererPixelForPixel) {
    ASSERT_TRUE(sdl_context().software);
    std::mt19937 rng(17);
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    int compared = 0;
    for (int n = 0; n < 600; ++n) {
        const Case c = random_case(rng);
        if (!drawn_as_triangles(c.quad, indices)) continue;
        const std::vector<uint32_t> sdl = drawn_by_sdl(c);
        // One pixel at a time and in each width of vector lanes.
        for (const Lanes& lanes : every_lanes) {
            const Lanes before = lanes.use();
            bool drawn = false;
            const std::vector<uint32_t> cpu = drawn_on_cpu(c, drawn);
            before.use();
            ASSERT_TRUE(drawn) << "case " << n;
            int differing = 0, first = -1;
            for (size_t i = 0; i < cpu.size(); ++i)
                if (cpu[i] != sdl[i]) {
                    if (first < 0) first = static_cast<int>(i);
                    ++differing;
                }
            ASSERT_EQ(differing, 0) << "case " << n << ": first at " << first % target_width << ","
                                    << first / target_width << " cpu " << std::hex << cpu[first] << " sdl "
                                    << sdl[first] << " background " << c.background[first] << std::dec << " mode "
                                    << c.mode << " format " << (c.format == SDL_PIXELFORMAT_RGB888 ? "rgb" : "argb")
                                    << " lanes " << lanes.name;
        }
        ++compared;
    }
    EXPECT_GT(compared, 400);   // turned or mirrored one way: two thirds and a sixth
}

TEST_F(TriangleBlit, RectanglesAndTexelsOutsideTheTextureAreLeftToTheRenderer) {
    SDL_Vertex upright[4] = {{{1, 1}, {255, 255, 255, 255}, {0, 0}},
                             {{9, 1}, {255, 255, 255, 255}, {1, 0}},
                             {{9, 9}, {255, 255, 255, 255}, {1, 1}},
                             {{1, 9}, {255, 255, 255, 255}, {0, 1}}};
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    EXPECT_FALSE(drawn_as_triangles(upright, indices));
    SDL_Vertex mirrored[4] = {upright[1], upright[0], upright[3], upright[2]};
    EXPECT_TRUE(drawn_as_triangles(mirrored, indices));
    SDL_Vertex half_turned[4] = {upright[2], upright[3], upright[0], upright[1]};
    EXPECT_FALSE(drawn_as_triangles(half_turned, indices));
    SDL_Vertex turned[4] = {{{5, 0.5f}, {255, 255, 255, 255}, {0, 0}},
                            {{9.5f, 5}, {255, 255, 255, 255}, {1, 0}},
                            {{5.3f, 9.5f}, {255, 255, 255, 255}, {1, 1}},
                            {{0.5f, 5.2f}, {255, 255, 255, 255}, {0, 2}}};   // v of 2: past the texture
    EXPECT_TRUE(drawn_as_triangles(turned, indices));
    const uint32_t texels[4] = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu, 0xFFFFFFFFu};
    std::vector<uint32_t> pixels(16 * 16, 0x123456u);
    BlitTarget target{pixels.data(), 16, 16, 16, false, 0, 0};
    EXPECT_FALSE(blit_triangles({texels, 2, 2}, turned, indices, SDL_BLENDMODE_BLEND, target));
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0x123456u), 16 * 16);   // nothing drawn
    EXPECT_FALSE(blit_triangles({texels, 2, 2}, turned, indices, SDL_BLENDMODE_MOD, target));
}

// What SDL's software renderer copies of a rectangle of ARGB8888 texels onto the case's
// background, with the given blend and tint.
std::vector<uint32_t> copied_by_sdl(const Case& c, const std::vector<uint32_t>& argb_texels, int w, int h,
                                    const SDL_Rect& from, const SDL_Rect& to, SDL_BlendMode mode, SDL_Color tint) {
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Texture* onto = SDL_CreateTexture(renderer, c.format, SDL_TEXTUREACCESS_TARGET, target_width, target_height);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(texture, nullptr, argb_texels.data(), w * 4);
    SDL_UpdateTexture(onto, nullptr, c.background.data(), target_width * 4);
    SDL_SetRenderTarget(renderer, onto);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopy(renderer, texture, &from, &to);
    std::vector<uint32_t> out(c.background.size());
    SDL_RenderReadPixels(renderer, nullptr, c.format, out.data(), target_width * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(texture);
    SDL_DestroyTexture(onto);
    return out;
}

// Scaled copies of a rectangle of a texture, as sprites are drawn at the view's zoom: what
// SDL's software renderer copies, pixel for pixel, over random textures, rectangles grown and
// shrunk, tints, blends and backgrounds, on targets with and without alpha, one pixel at a
// time and in vector lanes.
TEST_F(TriangleBlit, ScaledCopiesMatchTheSoftwareRendererPixelForPixel) {
    ASSERT_TRUE(sdl_context().software);
    std::mt19937 rng(29);
    auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int n = 0; n < 300; ++n) {
        Case c = random_case(rng);   // its format, background, texture, blend and tint
        if (c.format == SDL_PIXELFORMAT_RGB888)   // without alpha, the top byte as SDL writes it: zero
            for (uint32_t& p : c.background) p &= 0xFFFFFFu;
        const int u0 = whole(0, c.tex_width - 1), v0 = whole(0, c.tex_height - 1);
        const SDL_Rect from{u0, v0, whole(1, c.tex_width - u0), whole(1, c.tex_height - v0)};
        const int scale_pick = whole(0, 2);   // the view's whole zoom, any size, or shrunk
        const int w = scale_pick == 0 ? from.w * 2 : scale_pick == 1 ? whole(1, 70) : std::max(1, from.w / 2);
        const int h = scale_pick == 0 ? from.h * 2 : scale_pick == 1 ? whole(1, 55) : std::max(1, from.h / 2);
        if (w > target_width || h > target_height || (w == from.w && h == from.h)) continue;
        const SDL_Rect to{whole(0, target_width - w), whole(0, target_height - h), w, h};
        const SDL_Color tint = c.quad[0].color;

        std::vector<uint32_t> texels;
        for (uint32_t p : c.texels) texels.push_back(argb(p));
        const std::vector<uint32_t> sdl = copied_by_sdl(c, texels, c.tex_width, c.tex_height, from, to, c.mode, tint);

        // One pixel at a time and in each width of vector lanes.
        for (const Lanes& lanes : every_lanes) {
            const Lanes before = lanes.use();
            std::vector<uint32_t> cpu = c.background;
            BlitTarget target{cpu.data(), target_width, target_width, target_height, c.format == SDL_PIXELFORMAT_ARGB8888, 0, 0};
            const bool drawn = copy_scaled({c.texels.data(), c.tex_width, c.tex_height}, from, to, tint, c.mode, target);
            before.use();
            ASSERT_TRUE(drawn) << n;
            const auto first = std::mismatch(cpu.begin(), cpu.end(), sdl.begin());
            ASSERT_TRUE(first.first == cpu.end())
                << "case " << n << ": first at " << (first.first - cpu.begin()) % target_width << ","
                << (first.first - cpu.begin()) / target_width << " cpu " << std::hex << *first.first << " sdl "
                << *first.second << std::dec << " mode " << c.mode << " format "
                << (c.format == SDL_PIXELFORMAT_RGB888 ? "rgb" : "argb") << " " << from.w << "x" << from.h << " to "
                << w << "x" << h << " lanes " << lanes.name;
        }
    }
}

// A copy the renderer would scale through a temporary surface (partly off the target), one
// of its own size, or from texels outside the texture, is left to the renderer.
TEST_F(TriangleBlit, CopiesThatAreNotScaledWhollyOnTheTargetAreLeftToTheRenderer) {
    const uint32_t texels[4] = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu, 0xFFFFFFFFu};
    std::vector<uint32_t> pixels(16 * 16, 0x123456u);
    BlitTarget target{pixels.data(), 16, 16, 16, false, 0, 0};
    const struct {
        SDL_Rect from, to;
    } left[] = {{{0, 0, 2, 2}, {12, 4, 8, 8}},   // past the right edge
                {{0, 0, 2, 2}, {-1, 0, 4, 4}},   // past the left
                {{0, 0, 2, 2}, {3, 3, 2, 2}},    // its own size
                {{1, 1, 2, 2}, {0, 0, 4, 4}}};   // texels outside
    for (const auto& c : left) EXPECT_FALSE(copy_scaled({texels, 2, 2}, c.from, c.to, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND, target));
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0x123456u), 16 * 16);   // nothing drawn
}


// Unscaled copies of a rectangle of a frame's zoomed copy, as sprites already grown to the
// view's zoom are drawn: what SDL's software renderer copies, pixel for pixel, over random
// frames, zooms, rectangles, blends and backgrounds, on targets with and without alpha, partly
// off the target too.
TEST_F(TriangleBlit, ZoomedCopiesMatchTheSoftwareRendererPixelForPixel) {
    ASSERT_TRUE(sdl_context().software);
    std::mt19937 rng(31);
    auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int n = 0; n < 300; ++n) {
        const Case c = random_case(rng);   // its format, background and frame
        const int zoom = whole(1, 3);
        const int mode_pick = whole(0, 1);
        const SDL_BlendMode mode = mode_pick ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        const int zw = c.tex_width * zoom, zh = c.tex_height * zoom;
        const int u0 = whole(0, zw - 1), v0 = whole(0, zh - 1);
        const SDL_Rect from{u0, v0, whole(1, zw - u0), whole(1, zh - v0)};
        const SDL_Rect to{whole(-from.w / 2, target_width - from.w / 2), whole(-from.h / 2, target_height - from.h / 2),
                          from.w, from.h};
        const bool alpha = c.format == SDL_PIXELFORMAT_ARGB8888;

        // Held as reading the target back gives it: a target without alpha at full alpha.
        std::vector<uint32_t> cpu = c.background;
        if (!alpha)
            for (uint32_t& p : cpu) p |= 0xFF000000u;
        ASSERT_TRUE(copy_zoomed({c.texels.data(), c.tex_width, c.tex_height}, zoom, from, to, mode,
                                {cpu.data(), target_width, target_height, alpha}))
            << n;

        std::vector<uint32_t> zoomed;
        for (int y = 0; y < zh; ++y)
            for (int x = 0; x < zw; ++x) zoomed.push_back(argb(c.texels[static_cast<size_t>(y / zoom * c.tex_width + x / zoom)]));
        std::vector<uint32_t> sdl = copied_by_sdl(c, zoomed, zw, zh, from, to, mode, {255, 255, 255, 255});

        if (!alpha)
            for (size_t i = 0; i < cpu.size(); ++i) {
                cpu[i] &= 0xFFFFFFu;
                sdl[i] &= 0xFFFFFFu;
            }
        const auto first = std::mismatch(cpu.begin(), cpu.end(), sdl.begin());
        ASSERT_TRUE(first.first == cpu.end())
            << "case " << n << ": first at " << (first.first - cpu.begin()) % target_width << ","
            << (first.first - cpu.begin()) / target_width << " cpu " << std::hex << *first.first << " sdl "
            << *first.second << std::dec << " mode " << mode << " format " << (alpha ? "argb" : "rgb") << " zoom "
            << zoom;
    }
}

// A scaled copy, another blend, or texels outside the zoomed copy are not drawn here.
TEST_F(TriangleBlit, ZoomedCopiesOnlyUnscaledInsideTheCopyInPlainBlends) {
    const uint32_t texels[4] = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu, 0xFFFFFF00u};
    std::vector<uint32_t> pixels(16 * 16, 0xFF123456u);
    const HeldPixels target{pixels.data(), 16, 16, false};
    const struct {
        SDL_Rect from, to;
        SDL_BlendMode mode;
    } left[] = {{{0, 0, 4, 4}, {0, 0, 8, 8}, SDL_BLENDMODE_BLEND},   // scaled
                {{0, 0, 4, 4}, {0, 0, 4, 4}, SDL_BLENDMODE_ADD},
                {{0, 0, 4, 4}, {0, 0, 4, 4}, SDL_BLENDMODE_MOD},
                {{1, 1, 4, 4}, {0, 0, 4, 4}, SDL_BLENDMODE_BLEND}};   // texels outside
    for (const auto& c : left) EXPECT_FALSE(copy_zoomed({texels, 2, 2}, 2, c.from, c.to, c.mode, target));
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0xFF123456u), 16 * 16);   // nothing drawn
}

}  // namespace
}  // namespace gm::testing
