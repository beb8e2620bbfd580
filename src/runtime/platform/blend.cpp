#include "runtime/platform/blend.h"
#include "runtime/console.h"

#include <algorithm>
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

float factor_value(int f, float src, float dest, float src_a, float dest_a, bool alpha) {
    switch (f) {
        case bm_zero: return 0.0f;
        case bm_one: return 1.0f;
        case bm_src_colour: return alpha ? src_a : src;
        case bm_inv_src_colour: return 1.0f - (alpha ? src_a : src);
        case bm_src_alpha: return src_a;
        case bm_inv_src_alpha: return 1.0f - src_a;
        case bm_dest_alpha: return dest_a;
        case bm_inv_dest_alpha: return 1.0f - dest_a;
        case bm_dest_colour: return alpha ? dest_a : dest;
        case bm_inv_dest_colour: return 1.0f - (alpha ? dest_a : dest);
        case bm_src_alpha_sat: return alpha ? 1.0f : std::min(src_a, 1.0f - dest_a);
        default: return 0.0f;
    }
}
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

float blend_channel(float src, float dest, float src_a, float dest_a, bool alpha_channel) {
    float fs = factor_value(factors.src, src, dest, src_a, dest_a, alpha_channel);
    float fd = factor_value(factors.dest, src, dest, src_a, dest_a, alpha_channel);
    return std::clamp(src * fs + dest * fd, 0.0f, 1.0f);
}

void blend_reset() {
    factors = {};
    enabled = true;
}

}  // namespace gm
