/*
 * Blends ARGB pixels over a target row, either from a row of sources or from one repeated source.
 * The public calls turn the opaque flag into a mask that is ORed into each result, then hand over
 * to a 128-bit or 256-bit loop, with the wider one picked at startup where the processor has AVX2.
 * Each loop takes whole groups of pixels and leaves the remainder to alpha_blit_pixel, so scalar
 * and vector arithmetic must agree bit for bit, or the result would depend on a pixel's place in
 * the row. The repeated-source path first settles alpha 0 and 255, which its vector loops do not
 * handle. No mutable state is shared, so separate rows can be blended concurrently.
 */
#include "runtime/platform/alpha_blit.h"

#include <immintrin.h>

#include <algorithm>

namespace gm {

uint32_t alpha_blit_pixel(uint32_t src, uint32_t dest) {
    const uint32_t a = src >> 24;
    // Both ends need a case of their own because the shift divides by 256, not 255: under a source
    // of alpha 0, a target byte of 200 would become 200 * 255 >> 8 = 199, and a full source would
    // darken in the same way.
    if (a == 0) return dest;
    if (a == 255) return src;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t s = (src >> shift) & 0xFF, d = (dest >> shift) & 0xFF;
        const uint32_t share = shift == 24 ? 255 : a;   // the source's alpha counts in full
        // With alpha 128, a source byte of 200 over 100 gives (200 * 128 >> 8) + (100 * 127 >> 8)
        // = 100 + 49 = 149. The two products total at most 255 * 255, so the sum stays at or below
        // 254 and cannot carry into the next channel.
        out |= ((s * share >> 8) + (d * (255 - a) >> 8)) << shift;
    }
    return out;
}

namespace {

// Two pixels in 16-bit lanes, one channel to a lane, with their alphas in every lane.
__m128i half_sse2(__m128i s, __m128i d, __m128i a) {
    // The arguments run from the highest lane down, so the 255s land in lanes 3 and 7, the alpha
    // channels of the two pixels. ORing a byte with 255 gives 255, which makes the source's own
    // alpha count in full there.
    const __m128i alpha_lanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    // A product is at most 255 * 255 = 65025, which fits an unsigned 16-bit lane, so the low half
    // of the multiply is the whole result. The shift must be the logical one, since products above
    // 32767 have the top bit set.
    const __m128i from_src = _mm_srli_epi16(_mm_mullo_epi16(s, _mm_or_si128(a, alpha_lanes)), 8);
    // For a byte value, XOR with 255 equals 255 - a.
    const __m128i from_dest = _mm_srli_epi16(_mm_mullo_epi16(d, _mm_xor_si128(a, _mm_set1_epi16(255))), 8);
    return _mm_add_epi16(from_src, from_dest);
}

// Four pixels at a time.
__m128i blend_four_sse2(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i a = _mm_srli_epi32(s, 24);
    // Copies each alpha into both 16-bit halves of its pixel; unpacking a16 with itself below then
    // doubles that to four lanes, one for each channel.
    const __m128i a16 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    const __m128i lo = half_sse2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(a16, a16));
    const __m128i hi = half_sse2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(a16, a16));
    // The lanes hold at most 254, so the saturating pack narrows them unchanged.
    const __m128i mixed = _mm_packus_epi16(lo, hi);
    // The arithmetic is run on all four pixels, and these per-pixel masks then put back the exact
    // target or source where alpha is 0 or 255, matching the early returns of alpha_blit_pixel.
    const __m128i none = _mm_cmpeq_epi32(a, zero), full = _mm_cmpeq_epi32(a, _mm_set1_epi32(255));
    const __m128i kept = _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, mixed));
    return _mm_or_si128(_mm_and_si128(full, s), _mm_andnot_si128(full, kept));
}

void rows_sse2(const uint32_t* src, uint32_t* dest, size_t count, uint32_t alpha_or) {
    const __m128i set_alpha = _mm_set1_epi32(static_cast<int>(alpha_or));
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dest + i));
        // The mask goes in after the blend because blending does not keep a full alpha: source
        // alpha 128 over target alpha 255 gives 127 + 126 = 253. A mask of 0 leaves the result as
        // it is.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + i), _mm_or_si128(blend_four_sse2(s, d), set_alpha));
    }
    // Up to three pixels remain; a row shorter than four is done entirely here.
    for (; i < count; ++i) dest[i] = alpha_blit_pixel(src[i], dest[i]) | alpha_or;
}

// The target attribute allows AVX2 instructions in this function even when the rest of the build
// does not assume them, so it may only be reached after the processor check.
__attribute__((target("avx2"))) inline __m256i half_avx2(__m256i s, __m256i d, __m256i a) {
    const __m256i alpha_lanes = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    const __m256i from_src = _mm256_srli_epi16(_mm256_mullo_epi16(s, _mm256_or_si256(a, alpha_lanes)), 8);
    const __m256i from_dest = _mm256_srli_epi16(_mm256_mullo_epi16(d, _mm256_xor_si256(a, _mm256_set1_epi16(255))), 8);
    return _mm256_add_epi16(from_src, from_dest);
}

// Eight pixels at a time; unpacking and packing keep to each 128-bit half alike, so the pixels
// come back in order.
__attribute__((target("avx2"))) void rows_avx2(const uint32_t* src, uint32_t* dest, size_t count,
                                               uint32_t alpha_or) {
    const __m256i zero = _mm256_setzero_si256(), full_alpha = _mm256_set1_epi32(255);
    const __m256i set_alpha = _mm256_set1_epi32(static_cast<int>(alpha_or));
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dest + i));
        const __m256i a = _mm256_srli_epi32(s, 24);
        const __m256i a16 = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
        // The low unpack yields pixels 0, 1, 4 and 5, the high one 2, 3, 6 and 7. The alphas are
        // unpacked the same way, so each stays beside its own pixel, and the pack restores 0 to 7.
        const __m256i lo = half_avx2(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero),
                                     _mm256_unpacklo_epi32(a16, a16));
        const __m256i hi = half_avx2(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero),
                                     _mm256_unpackhi_epi32(a16, a16));
        const __m256i mixed = _mm256_packus_epi16(lo, hi);
        const __m256i none = _mm256_cmpeq_epi32(a, zero), full = _mm256_cmpeq_epi32(a, full_alpha);
        // blendv takes its second operand where the mask is set, so pixels without alpha keep d
        // here, and full ones take s in the store below.
        const __m256i kept = _mm256_blendv_epi8(mixed, d, none);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest + i),
                            _mm256_or_si256(_mm256_blendv_epi8(kept, s, full), set_alpha));
    }
    for (; i < count; ++i) dest[i] = alpha_blit_pixel(src[i], dest[i]) | alpha_or;
}

using Rows = void (*)(const uint32_t*, uint32_t*, size_t, uint32_t);
// Chosen once while the program's statics are initialised, so another file's static initialiser
// must not count on it being set.
const Rows rows = __builtin_cpu_supports("avx2") ? rows_avx2 : rows_sse2;

// One source pixel over a row, its alpha neither none nor full: the source's share of each
// channel is the same all along, so only the target's is multiplied.
struct OneSource {
    uint16_t share[4];   // per channel, in the pixel's byte order
    uint16_t keep;       // 255 - alpha
};
OneSource one_source(uint32_t src) {
    const uint32_t a = src >> 24;
    OneSource o{};
    // For alpha 128 and a colour byte of 200 the share is 200 * 128 >> 8 = 100. It is shifted down
    // before being added to the target's part, as in alpha_blit_pixel; adding first and shifting
    // once could round differently.
    for (int c = 0; c < 4; ++c) o.share[c] = static_cast<uint16_t>(((src >> (8 * c)) & 0xFF) * (c == 3 ? 255 : a) >> 8);
    o.keep = static_cast<uint16_t>(255 - a);
    return o;
}

// Needs a source alpha from 1 to 254. There are no masks for the two ends here, so alpha 0 would
// still take one off every nonzero target byte in the vector loop; callers go through one_plain
// first.
void one_sse2(uint32_t src, uint32_t* dest, size_t count, uint32_t alpha_or) {
    const OneSource o = one_source(src);
    const __m128i zero = _mm_setzero_si128(), keep = _mm_set1_epi16(static_cast<short>(o.keep));
    // Highest lane first, so share[0] lands in lane 0, beside the lowest byte of the unpacked
    // target pixel.
    const __m128i share = _mm_set_epi16(o.share[3], o.share[2], o.share[1], o.share[0], o.share[3], o.share[2],
                                        o.share[1], o.share[0]);
    const __m128i set_alpha = _mm_set1_epi32(static_cast<int>(alpha_or));
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dest + i));
        const __m128i lo = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep), 8), share);
        const __m128i hi = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep), 8), share);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + i), _mm_or_si128(_mm_packus_epi16(lo, hi), set_alpha));
    }
    for (; i < count; ++i) dest[i] = alpha_blit_pixel(src, dest[i]) | alpha_or;
}

// Has the same precondition as one_sse2. The share pattern repeats every four lanes, so the split
// into 128-bit halves does not affect it.
__attribute__((target("avx2"))) void one_avx2(uint32_t src, uint32_t* dest, size_t count, uint32_t alpha_or) {
    const OneSource o = one_source(src);
    const __m256i zero = _mm256_setzero_si256(), keep = _mm256_set1_epi16(static_cast<short>(o.keep));
    const __m256i share = _mm256_set_epi16(o.share[3], o.share[2], o.share[1], o.share[0], o.share[3], o.share[2],
                                           o.share[1], o.share[0], o.share[3], o.share[2], o.share[1], o.share[0],
                                           o.share[3], o.share[2], o.share[1], o.share[0]);
    const __m256i set_alpha = _mm256_set1_epi32(static_cast<int>(alpha_or));
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dest + i));
        const __m256i lo =
            _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), keep), 8), share);
        const __m256i hi =
            _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), keep), 8), share);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest + i),
                            _mm256_or_si256(_mm256_packus_epi16(lo, hi), set_alpha));
    }
    for (; i < count; ++i) dest[i] = alpha_blit_pixel(src, dest[i]) | alpha_or;
}

using One = void (*)(uint32_t, uint32_t*, size_t, uint32_t);
const One one = __builtin_cpu_supports("avx2") ? one_avx2 : one_sse2;

// A source of no alpha or of full alpha needs no arithmetic.
bool one_plain(uint32_t src, uint32_t* dest, size_t count, uint32_t alpha_or) {
    const uint32_t a = src >> 24;
    if (a == 0) {
        if (alpha_or)
            for (size_t i = 0; i < count; ++i) dest[i] |= alpha_or;
        return true;
    }
    if (a == 255) {
        std::fill(dest, dest + count, src | alpha_or);
        return true;
    }
    return false;
}

}  // namespace

void alpha_blit_row(const uint32_t* src, uint32_t* dest, size_t count, bool opaque) {
    rows(src, dest, count, opaque ? 0xFF000000u : 0);
}

void alpha_blit_row_sse2(const uint32_t* src, uint32_t* dest, size_t count, bool opaque) {
    rows_sse2(src, dest, count, opaque ? 0xFF000000u : 0);
}

void alpha_blit_one(uint32_t src, uint32_t* dest, size_t count, bool opaque) {
    const uint32_t alpha_or = opaque ? 0xFF000000u : 0;
    // one_plain has to run first, since it keeps alpha 0 and 255 away from the vector loops.
    if (!one_plain(src, dest, count, alpha_or)) one(src, dest, count, alpha_or);
}

void alpha_blit_one_sse2(uint32_t src, uint32_t* dest, size_t count, bool opaque) {
    const uint32_t alpha_or = opaque ? 0xFF000000u : 0;
    if (!one_plain(src, dest, count, alpha_or)) one_sse2(src, dest, count, alpha_or);
}

}  // namespace gm
