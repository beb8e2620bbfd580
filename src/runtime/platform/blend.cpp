#include "runtime/platform/blend.h"
#include "runtime/console.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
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

// Two pixels at a time, one channel to a 16-bit lane, so that the compiler can use the
// processor's vector instructions for the whole equation.
using Lanes = std::uint16_t __attribute__((vector_size(16)));
using LaneMask = std::int16_t __attribute__((vector_size(16)));
using Bytes = Uint8 __attribute__((vector_size(8)));
constexpr size_t lane_pixels = 2;
constexpr LaneMask alpha_lanes = {0, 0, 0, -1, 0, 0, 0, -1};
constexpr LaneMask alpha_of_pixel = {3, 3, 3, 3, 7, 7, 7, 7};

// A factor in 255ths: every factor is a byte, one minus a byte, or the smaller of two. In the
// alpha lanes colour factors read the alphas (there the channel is the alpha already).
template <int F>
[[gnu::always_inline]] inline Lanes factor_lanes(Lanes src, Lanes dest, Lanes src_a, Lanes dest_a) {
    const Lanes none{}, full = none + 255;
    if constexpr (F == bm_zero) return none;
    else if constexpr (F == bm_one) return full;
    else if constexpr (F == bm_src_colour) return src;
    else if constexpr (F == bm_inv_src_colour) return full - src;
    else if constexpr (F == bm_src_alpha) return src_a;
    else if constexpr (F == bm_inv_src_alpha) return full - src_a;
    else if constexpr (F == bm_dest_alpha) return dest_a;
    else if constexpr (F == bm_inv_dest_alpha) return full - dest_a;
    else if constexpr (F == bm_dest_colour) return dest;
    else if constexpr (F == bm_inv_dest_colour) return full - dest;
    else {   // bm_src_alpha_sat
        const Lanes inv_dest_a = full - dest_a;
        return alpha_lanes ? full : (src_a < inv_dest_a ? src_a : inv_dest_a);
    }
}

// src·fs + dest·fd on 0..1 values is (src·fs + dest·fd) / 255 in bytes. That is never
// exactly a half (255 is odd), so rounding it to the nearest byte is never a tie; the shifts
// round x / 255 exactly for every x up to 255 · 255. Each product fits a lane; their sum is
// held to 255 · 255 before it could overflow one.
[[gnu::always_inline]] inline Lanes combine(Lanes src, Lanes fs, Lanes dest, Lanes fd) {
    const Lanes most = Lanes{} + 255 * 255;
    const Lanes from_src = src * fs, from_dest = dest * fd;
    const Lanes sum = from_dest > most - from_src ? most : from_src + from_dest;
    const Lanes t = sum + 128;
    return (t + (t >> 8)) >> 8;
}

// Two pixels: pixels the draw does not cover (no alpha) keep the target's bytes.
template <int FS, int FD>
[[gnu::always_inline]] inline void blend_two(const Uint8* src_bytes, Uint8* dest_bytes) {
    Bytes src_in, dest_in;
    std::memcpy(&src_in, src_bytes, sizeof src_in);
    std::memcpy(&dest_in, dest_bytes, sizeof dest_in);
    const Lanes src = __builtin_convertvector(src_in, Lanes);
    const Lanes dest = __builtin_convertvector(dest_in, Lanes);
    const Lanes src_a = __builtin_shuffle(src, alpha_of_pixel);
    const Lanes dest_a = __builtin_shuffle(dest, alpha_of_pixel);
    const Lanes out = combine(src, factor_lanes<FS>(src, dest, src_a, dest_a), dest,
                              factor_lanes<FD>(src, dest, src_a, dest_a));
    const Bytes result = __builtin_convertvector(src_a != 0 ? out : dest, Bytes);
    std::memcpy(dest_bytes, &result, sizeof result);
}

// The pixel loop for one pair of factors, so that choosing the factors costs nothing per pixel.
template <int FS, int FD>
void blend_run(const Uint8* src, Uint8* dest, size_t count) {
    const size_t whole = count - count % lane_pixels;
    for (size_t p = 0; p < whole; p += lane_pixels) blend_two<FS, FD>(src + p * 4, dest + p * 4);
    if (whole == count) return;
    // The last few pixels, padded with uncovered ones.
    Uint8 src_tail[lane_pixels * 4] = {}, dest_tail[lane_pixels * 4] = {};
    const size_t tail_bytes = (count - whole) * 4;
    std::memcpy(src_tail, src + whole * 4, tail_bytes);
    std::memcpy(dest_tail, dest + whole * 4, tail_bytes);
    blend_two<FS, FD>(src_tail, dest_tail);
    std::memcpy(dest + whole * 4, dest_tail, tail_bytes);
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
