#include "runtime/platform/lit_reach.h"

#include <algorithm>
#include <cstddef>
#include <emmintrin.h>

namespace gm {

namespace {

__m128i load(const uint8_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
// The least of the three texels above (or below) each of 16, one more.
__m128i from_row(const uint8_t* row) {
    return _mm_adds_epu8(_mm_min_epu8(_mm_min_epu8(load(row - 1), load(row)), load(row + 1)), _mm_set1_epi8(1));
}
uint8_t from_row(const uint8_t* row, size_t x) {
    return static_cast<uint8_t>(std::min(std::min(row[x - 1], row[x]), row[x + 1]) + 1);
}

// Texels [1, w] of a row each at most one more than the least of its three in the row swept
// before and than the one before it, from the left: 16 at a time, each taking the one before
// it, then the ones 2, 4 and 8 before, each that much more. Reaches never pass 127, so adding
// up to 16 in bytes that stop at 255 is exact.
void sweep_right(uint8_t* r, const uint8_t* before, size_t w) {
    const __m128i steps = _mm_setr_epi8(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    const __m128i first1 = _mm_setr_epi8(-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m128i first2 = _mm_setr_epi8(-1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m128i first4 = _mm_setr_epi32(-1, 0, 0, 0), first8 = _mm_setr_epi32(-1, -1, 0, 0);
    uint8_t last = r[0];
    size_t x = 1;
    for (; x + 16 <= w + 1; x += 16) {
        __m128i c = _mm_min_epu8(load(r + x), from_row(before + x));
        c = _mm_min_epu8(c, _mm_adds_epu8(_mm_set1_epi8(static_cast<char>(last)), steps));
        c = _mm_min_epu8(c, _mm_adds_epu8(_mm_or_si128(_mm_slli_si128(c, 1), first1), _mm_set1_epi8(1)));
        c = _mm_min_epu8(c, _mm_adds_epu8(_mm_or_si128(_mm_slli_si128(c, 2), first2), _mm_set1_epi8(2)));
        c = _mm_min_epu8(c, _mm_adds_epu8(_mm_or_si128(_mm_slli_si128(c, 4), first4), _mm_set1_epi8(4)));
        c = _mm_min_epu8(c, _mm_adds_epu8(_mm_or_si128(_mm_slli_si128(c, 8), first8), _mm_set1_epi8(8)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(r + x), c);
        last = static_cast<uint8_t>(_mm_extract_epi16(c, 7) >> 8);   // from the register, not the store
    }
    for (; x <= w; ++x)
        r[x] = last = std::min({r[x], from_row(before, x), static_cast<uint8_t>(last + 1)});
}

// The same from the right, texels w down to 1, with the row below.
void sweep_left(uint8_t* r, const uint8_t* below, size_t w) {
    const __m128i steps = _mm_setr_epi8(16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
    const __m128i last1 = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1);
    const __m128i last2 = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1);
    const __m128i last4 = _mm_setr_epi32(0, 0, 0, -1), last8 = _mm_setr_epi32(0, 0, -1, -1);
    uint8_t last = r[w + 1];
    size_t end = w + 1;   // texels [end - 16, end) next
    for (; end >= 17; end -= 16) {
        const size_t at = end - 16;
        __m128i c = _mm_min_epu8(load(r + at), from_row(below + at));
        c = _mm_min_epu8(c, _mm_adds_epu8(_mm_set1_epi8(static_cast<char>(last)), steps));
        c = _mm_min_epu8(c, _mm_adds_epu8(_mm_or_si128(_mm_srli_si128(c, 1), last1), _mm_set1_epi8(1)));
        c = _mm_min_epu8(c, _mm_adds_epu8(_mm_or_si128(_mm_srli_si128(c, 2), last2), _mm_set1_epi8(2)));
        c = _mm_min_epu8(c, _mm_adds_epu8(_mm_or_si128(_mm_srli_si128(c, 4), last4), _mm_set1_epi8(4)));
        c = _mm_min_epu8(c, _mm_adds_epu8(_mm_or_si128(_mm_srli_si128(c, 8), last8), _mm_set1_epi8(8)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(r + at), c);
        last = static_cast<uint8_t>(_mm_cvtsi128_si32(c));
    }
    for (size_t x = end - 1; x >= 1; --x)
        r[x] = last = std::min({r[x], from_row(below, x), static_cast<uint8_t>(last + 1)});
}

}  // namespace

// A texel next to one lit the other way has reach 1; any other is one more than the least of
// its neighbours'. Two sweeps, down and back up, each taking the neighbours already swept,
// find that exactly for distances along the longer axis. The picture is worked with a border
// of one texel all round that is neither lit nor clear and never the nearest.
std::vector<uint8_t> lit_reach(const uint32_t* rgba, int width, int height) {
    const size_t w = static_cast<size_t>(width), pitch = w + 2, h = static_cast<size_t>(height);
    constexpr uint8_t neither = 2;
    std::vector<uint8_t> lit(pitch * (h + 2), neither), reach(pitch * (h + 2), most_reach);
    for (size_t y = 0; y < h; ++y)
        for (size_t x = 0; x < w; ++x) lit[(y + 1) * pitch + x + 1] = (rgba[y * w + x] & 0xFF) != 0;
    // Lit and clear differ by 1 (a neighbour in the border differs by 2 or 3).
    for (size_t y = 1; y <= h; ++y) {
        const uint8_t* __restrict up = lit.data() + (y - 1) * pitch;
        const uint8_t* __restrict at = up + pitch;
        const uint8_t* __restrict down = at + pitch;
        uint8_t* __restrict r = reach.data() + y * pitch;
        for (size_t x = 1; x <= w; ++x) {
            const uint8_t m = at[x];
            const bool differs = ((up[x - 1] ^ m) == 1) | ((up[x] ^ m) == 1) | ((up[x + 1] ^ m) == 1) |
                                 ((at[x - 1] ^ m) == 1) | ((at[x + 1] ^ m) == 1) | ((down[x - 1] ^ m) == 1) |
                                 ((down[x] ^ m) == 1) | ((down[x + 1] ^ m) == 1);
            r[x] = differs ? 1 : most_reach;
        }
    }
    // Each sweep takes a row's neighbours in the row swept before, then the one before it along
    // the row.
    for (size_t y = 1; y <= h; ++y) sweep_right(reach.data() + y * pitch, reach.data() + (y - 1) * pitch, w);
    for (size_t y = h; y >= 1; --y) sweep_left(reach.data() + y * pitch, reach.data() + (y + 1) * pitch, w);
    // A texel is lit 1 or clear 0 (the border's `neither` is not copied).
    std::vector<uint8_t> out(w * h);
    for (size_t y = 0; y < h; ++y) {
        const uint8_t* __restrict r = reach.data() + (y + 1) * pitch + 1;
        const uint8_t* __restrict l = lit.data() + (y + 1) * pitch + 1;
        uint8_t* __restrict o = out.data() + y * w;
        for (size_t x = 0; x < w; ++x) o[x] = static_cast<uint8_t>(r[x] | l[x] << 7);
    }
    return out;
}

// Row by row: each row's texels taken into their blocks' least, a block's lit bit from its
// first texel (all of them alike wherever the least reach is 2 or more).
std::vector<uint8_t> reach_blocks(const std::vector<uint8_t>& reach, int width, int height) {
    const int wide = reach_blocks_wide(width), tall = reach_blocks_wide(height), side = 1 << reach_block_shift;
    std::vector<uint8_t> out(static_cast<size_t>(wide) * tall, most_reach);
    for (int by = 0; by < tall; ++by) {
        uint8_t* const blocks = out.data() + static_cast<size_t>(by) * wide;
        for (int y = by * side; y < std::min(height, (by + 1) * side); ++y) {
            const uint8_t* const row = reach.data() + static_cast<size_t>(y) * width;
            int x = 0;
            for (int bx = 0; x + side <= width; ++bx, x += side) {
                const uint8_t least = std::min(std::min<uint8_t>(row[x] & reach_bits, row[x + 1] & reach_bits),
                                               std::min<uint8_t>(row[x + 2] & reach_bits, row[x + 3] & reach_bits));
                blocks[bx] = std::min(blocks[bx], least);
            }
            for (uint8_t& block = blocks[x >> reach_block_shift]; x < width; ++x)
                block = std::min<uint8_t>(block, row[x] & reach_bits);
        }
        const uint8_t* const first = reach.data() + static_cast<size_t>(by) * side * width;
        for (int bx = 0; bx < wide; ++bx) blocks[bx] |= first[bx * side] & lit_bit;
    }
    return out;
}

}  // namespace gm
