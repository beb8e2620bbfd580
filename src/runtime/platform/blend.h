#pragma once
// Blend modes: how what is drawn combines with what the target already holds.

#include <SDL.h>

#include <cstddef>

namespace gm {

inline constexpr int bm_normal = 0;
inline constexpr int bm_add = 1;
inline constexpr int bm_max = 2;
inline constexpr int bm_subtract = 3;

// Factors of gpu_set_blendmode_ext.
inline constexpr int bm_zero = 1;
inline constexpr int bm_one = 2;
inline constexpr int bm_src_colour = 3;
inline constexpr int bm_inv_src_colour = 4;
inline constexpr int bm_src_alpha = 5;
inline constexpr int bm_inv_src_alpha = 6;
inline constexpr int bm_dest_alpha = 7;
inline constexpr int bm_inv_dest_alpha = 8;
inline constexpr int bm_dest_colour = 9;
inline constexpr int bm_inv_dest_colour = 10;
inline constexpr int bm_src_alpha_sat = 11;

void gpu_set_blendmode(int mode);            // an unknown mode is a console line, no change
void gpu_set_blendmode_ext(int src, int dest);
void gpu_set_blendenable(bool enable);       // off: what is drawn replaces the target
bool gpu_get_blendenable();

// The blend in force as source and destination factors (bm_* factor constants).
struct BlendFactors {
    int src = bm_src_alpha;
    int dest = bm_inv_src_alpha;
};
BlendFactors blend_current();
// The SDL mode for the blend in force; SDL_BLENDMODE_INVALID when SDL cannot express it.
SDL_BlendMode blend_current_sdl_mode();
// The blend equation on bytes, four a pixel with the alpha last, for targets that SDL cannot
// blend (channel order is the caller's, alike for every colour channel): each of `count` pixels
// of src combines into dest in place, rounded to the nearest byte. Pixels of src with no
// alpha are not covered by the draw and leave dest as it was.
void blend_pixels(const Uint8* src, Uint8* dest, size_t count);
void blend_reset();

}  // namespace gm
