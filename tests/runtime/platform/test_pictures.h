#pragma once
// Pictures the drawing tests start from and read back.

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "runtime/platform/blend.h"
#include "runtime/platform/colour.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/surface.h"
#include "runtime/platform/texture_texels.h"

namespace gm::testing {

// A render target's pixels as ARGB8888 pixels (a target without alpha reads back with its alpha
// full); the renderer is pointed at the window again.
inline std::vector<uint32_t> read_target_pixels(SDL_Texture* target, int width, int height) {
    SDL_Renderer* renderer = sdl_context().renderer;
    std::vector<uint32_t> out(static_cast<size_t>(width) * height);
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), width * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    return out;
}

// A surface's pixels as ARGB8888 bytes, after anything waiting to be drawn into it.
inline std::vector<Uint8> read_surface(int surface, int width, int height) {
    target_settle();
    SDL_Renderer* renderer = sdl_context().renderer;
    std::vector<Uint8> out(static_cast<size_t>(width) * height * 4);
    SDL_SetRenderTarget(renderer, surface_texture(surface));
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), width * 4);
    return out;
}

// The same as ARGB8888 pixels.
inline std::vector<uint32_t> read_surface_pixels(int surface, int width, int height) {
    const std::vector<Uint8> bytes = read_surface(surface, width, height);
    std::vector<uint32_t> out(bytes.size() / 4);
    std::memcpy(out.data(), bytes.data(), bytes.size());
    return out;
}

// A surface's pixels as a reader on the CPU takes them (from then on its pixels are kept for
// such readers); none when they can't be read.
inline std::vector<uint32_t> texels_read_on_cpu(int surface, int width, int height) {
    TexelRows rows;
    if (!texture_texel_rows(surface_texture(surface), width, {0, 0, width, height}, rows)) return {};
    std::vector<uint32_t> out;
    for (int y = 0; y < height; ++y) out.insert(out.end(), rows.rows + y * rows.pitch, rows.rows + y * rows.pitch + width);
    return out;
}

// A map as the point lights draw theirs: cleared, a light added on the CPU, then drawing goes
// to another surface, which writes the map's held pixels back.
inline void draw_light_map(int map, int lamp, int other, double x) {
    surface_set_target(map);
    draw_clear(make_colour_rgb(36, 38, 58));
    gpu_set_blendmode(bm_add);
    draw_surface(lamp, x, 9);
    gpu_set_blendmode(bm_normal);
    surface_reset_target();
    surface_set_target(other);
    draw_clear(c_black);
    surface_reset_target();
}

// A target with every channel and its alpha varied across it.
inline void paint_ground(int surface, int width, int height) {
    surface_set_target(surface);
    draw_clear_alpha(make_colour_rgb(40, 90, 160), 0.7);
    draw_set_alpha(0.6);
    draw_rectangle_colour(0, 0, width / 2, height, make_colour_rgb(250, 10, 60), make_colour_rgb(0, 200, 30),
                          make_colour_rgb(90, 90, 255), make_colour_rgb(255, 255, 0), false);
    draw_set_alpha(1);
    surface_reset_target();
}

// Random ARGB pixels, some fully opaque and some fully clear, as light maps have them.
inline std::vector<uint32_t> random_light_pixels(std::mt19937& random, int w, int h) {
    std::vector<uint32_t> p(static_cast<size_t>(w) * h);
    for (uint32_t& v : p) {
        v = static_cast<uint32_t>(random());
        if (random() % 3 == 0) v |= 0xFF000000u;
        if (random() % 5 == 0) v &= 0x00FFFFFFu;
    }
    return p;
}

// A sprite's texels (RGBA) in random colours: all opaque, each fully lit or clear, or of any alpha.
inline std::vector<uint32_t> random_texels(std::mt19937& random, int count) {
    auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const int alpha_kind = whole(0, 2);
    std::vector<uint32_t> texels;
    for (int i = 0; i < count; ++i) {
        const uint32_t colour = static_cast<uint32_t>(random()) & 0xFFFFFF00u;
        const int coin = whole(0, 1);
        const int any = whole(0, 255);
        const uint32_t alpha = alpha_kind == 0 ? 255 : alpha_kind == 1 ? (coin ? 255 : 0) : static_cast<uint32_t>(any);
        texels.push_back(colour | alpha);
    }
    return texels;
}

// No blending, normal blending or adding.
inline SDL_BlendMode random_blend(std::mt19937& random) {
    const int pick = std::uniform_int_distribution<int>(0, 2)(random);
    return pick == 0 ? SDL_BLENDMODE_NONE : pick == 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_ADD;
}

// A draw's tint: white, a random colour, or white at a random alpha.
inline SDL_Color random_tint(std::mt19937& random) {
    auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const int tinted = whole(0, 2);
    SDL_Color colour{255, 255, 255, 255};
    if (tinted == 1) {
        colour.r = static_cast<Uint8>(whole(0, 255));
        colour.g = static_cast<Uint8>(whole(0, 255));
        colour.b = static_cast<Uint8>(whole(0, 255));
    }
    if (tinted == 2) colour.a = static_cast<Uint8>(whole(0, 255));
    return colour;
}

}  // namespace gm::testing
