#pragma once
// A source with its own alpha (ARGB8888, not premultiplied) blended over target pixels with
// the arithmetic of SDL's software blitter for such a source without colour or alpha
// modulation: a pixel of no alpha leaves the target, one of full alpha replaces it, and any
// other combines each channel, alpha too, as (s a >> 8) + (d (255 - a) >> 8), with a full
// 255 for the source's share of alpha. Same bytes in vector lanes and one pixel at a time.

#include <cstddef>
#include <cstdint>

namespace gm {

// `count` pixels of src over dest, in place; `opaque` sets every result's alpha to 255 (a
// target that keeps no alpha, held with its alpha full).
void alpha_blit_row(const uint32_t* src, uint32_t* dest, size_t count, bool opaque);

// The 128-bit lanes alone, which processors without 256-bit ones take (for the tests).
void alpha_blit_row_sse2(const uint32_t* src, uint32_t* dest, size_t count, bool opaque);

// One source pixel over all `count` pixels: the bytes alpha_blit_row gives for a row of it.
void alpha_blit_one(uint32_t src, uint32_t* dest, size_t count, bool opaque);
void alpha_blit_one_sse2(uint32_t src, uint32_t* dest, size_t count, bool opaque);

// The same one pixel at a time, for the ends of rows and as the plain form the lanes follow.
uint32_t alpha_blit_pixel(uint32_t src, uint32_t dest);

}  // namespace gm
