#include "runtime/platform/blend.h"
#include "runtime/console.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cstdio>

namespace gm {

namespace {
BlendFactors factors;
bool enabled = true;

bool valid_factor(int f) { return f >= bm_zero && f <= bm_src_alpha_sat; }

// SDL_BLENDFACTOR for each bm_* factor; src_alpha_sat has no SDL counterpart.
SDL_BlendFactor sdl_factor(int f) {
    switch (f) {
        case bm_zero: return SDL_BLENDFACTOR_ZERO;
        case bm_one: return SDL_BLENDFACTOR_ONE;
        case bm_src_colour: return SDL_BLENDFACTOR_SRC_COLOR;
        case bm_inv_src_colour: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case bm_src_alpha: return SDL_BLENDFACTOR_SRC_ALPHA;
        case bm_inv_src_alpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case bm_dest_alpha: return SDL_BLENDFACTOR_DST_ALPHA;
        case bm_inv_dest_alpha: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
        case bm_dest_colour: return SDL_BLENDFACTOR_DST_COLOR;
        case bm_inv_dest_colour: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
        default: return static_cast<SDL_BlendFactor>(0);
    }
}

// A factor in 255ths: every factor is a byte, one minus a byte, or the smaller of two.
// `alpha` picks the alpha reading of colour factors.
constexpr int factor_byte(int f, int src, int dest, int src_a, int dest_a, bool alpha) {
    switch (f) {
        case bm_zero: return 0;
        case bm_one: return 255;
        case bm_src_colour: return alpha ? src_a : src;
        case bm_inv_src_colour: return 255 - (alpha ? src_a : src);
        case bm_src_alpha: return src_a;
        case bm_inv_src_alpha: return 255 - src_a;
        case bm_dest_alpha: return dest_a;
        case bm_inv_dest_alpha: return 255 - dest_a;
        case bm_dest_colour: return alpha ? dest_a : dest;
        case bm_inv_dest_colour: return 255 - (alpha ? dest_a : dest);
        case bm_src_alpha_sat: return alpha ? 255 : std::min(src_a, 255 - dest_a);
        default: return 0;
    }
}

// src·fs + dest·fd on 0..1 values is (src·fs + dest·fd) / 255 in bytes. That is never
// exactly a half (255 is odd), so rounding it to the nearest byte is never a tie.
constexpr Uint8 combine(int src, int fs, int dest, int fd) {
    const int sum = src * fs + dest * fd;   // at most 2 · 255 · 255
    return static_cast<Uint8>(sum >= 255 * 255 ? 255 : (2 * sum + 255) / 510);
}
// The pixel loop for one pair of factors, so that choosing the factors costs nothing per pixel.
template <int FS, int FD>
void blend_run(const Uint8* src, Uint8* dest, size_t count) {
    for (size_t p = 0; p < count * 4; p += 4) {
        const int sa = src[p + 3];
        if (sa == 0) continue;
        const int da = dest[p + 3];
        for (int ch = 0; ch < 3; ++ch) {
            const int s = src[p + ch], d = dest[p + ch];
            dest[p + ch] = combine(s, factor_byte(FS, s, d, sa, da, false), d, factor_byte(FD, s, d, sa, da, false));
        }
        dest[p + 3] = combine(sa, factor_byte(FS, sa, da, sa, da, true), da, factor_byte(FD, sa, da, sa, da, true));
    }
}

using PixelBlend = void (*)(const Uint8*, Uint8*, size_t);
constexpr int factor_count = bm_src_alpha_sat - bm_zero + 1;

template <size_t... Pair>
constexpr std::array<PixelBlend, sizeof...(Pair)> pixel_blend_table(std::index_sequence<Pair...>) {
    return {&blend_run<bm_zero + static_cast<int>(Pair) / factor_count, bm_zero + static_cast<int>(Pair) % factor_count>...};
}
constexpr auto pixel_blends = pixel_blend_table(std::make_index_sequence<factor_count * factor_count>{});
}  // namespace

void gpu_set_blendmode(int mode) {
    switch (mode) {
        case bm_normal: factors = {bm_src_alpha, bm_inv_src_alpha}; break;
        case bm_add: factors = {bm_src_alpha, bm_one}; break;
        case bm_max: factors = {bm_src_alpha, bm_inv_src_colour}; break;
        case bm_subtract: factors = {bm_zero, bm_inv_src_colour}; break;
        default: console_printf("gpu_set_blendmode: unknown blend mode %d\n", mode); break;
    }
}

void gpu_set_blendmode_ext(int src, int dest) {
    if (!valid_factor(src) || !valid_factor(dest)) {
        console_printf("gpu_set_blendmode_ext: unknown blend factor (%d, %d)\n", src, dest);
        return;
    }
    factors = {src, dest};
}

void gpu_set_blendenable(bool enable) { enabled = enable; }
bool gpu_get_blendenable() { return enabled; }
BlendFactors blend_current() { return factors; }

SDL_BlendMode blend_current_sdl_mode() {
    if (!enabled) return SDL_BLENDMODE_NONE;
    if (factors.src == bm_src_alpha && factors.dest == bm_inv_src_alpha) return SDL_BLENDMODE_BLEND;
    if (factors.src == bm_src_alpha && factors.dest == bm_one) return SDL_BLENDMODE_ADD;
    if (factors.src == bm_src_alpha_sat || factors.dest == bm_src_alpha_sat) return SDL_BLENDMODE_INVALID;
    SDL_BlendFactor s = sdl_factor(factors.src);
    SDL_BlendFactor d = sdl_factor(factors.dest);
    return SDL_ComposeCustomBlendMode(s, d, SDL_BLENDOPERATION_ADD, s, d, SDL_BLENDOPERATION_ADD);
}

void blend_pixels(const Uint8* src, Uint8* dest, size_t count) {
    pixel_blends[static_cast<size_t>((factors.src - bm_zero) * factor_count + factors.dest - bm_zero)](src, dest,
                                                                                                   count);
}

void blend_reset() {
    factors = {};
    enabled = true;
}

}  // namespace gm
