#include "runtime/platform/triangle_blit.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "runtime/platform/alpha_blit.h"
#include "runtime/platform/byte_lanes.h"
#include "runtime/platform/held_target.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/texture_store.h"
#include "runtime/platform/triangle_edges.h"

namespace gm {

namespace {

bool colours_equal(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// A texel's channels, tinted, and premultiplied for blending.
struct Premultiplied {
    uint32_t r, g, b, a;
};

// x / 255 cut down, exactly, for every product of two bytes.
uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Rows of premultiplied sources onto rows of pixels in 16-bit lanes: each byte of the pixel
// becomes source + pixel * keep / 255 (cut down, as div255 gives it; never past 255, as a
// premultiplied channel is at most its alpha), the keep being 255 less the source's alpha; or
// the two added, held at 255. Each result is then cut to `kept` bits and given `set` ones (a
// target without alpha takes its top byte so). Four pixels at a time in 128-bit lanes, eight
// in 256-bit ones, one at a time at the ends and as the plain form the lanes follow.
__m128i div255_lanes(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

__m128i blended_lanes(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    __m128i k = _mm_xor_si128(_mm_srli_epi32(s, 24), _mm_set1_epi32(0xFF));   // 255 - alpha, in every byte
    k = _mm_or_si128(k, _mm_slli_epi32(k, 8));
    k = _mm_or_si128(k, _mm_slli_epi32(k, 16));
    const __m128i lo = div255_lanes(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(k, zero)));
    const __m128i hi = div255_lanes(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(k, zero)));
    return _mm_add_epi8(s, _mm_packus_epi16(lo, hi));
}

uint32_t blended_pixel(uint32_t s, uint32_t d) {
    const uint32_t keep = 255 - (s >> 24);
    uint32_t kept = 0;
    for (int shift = 0; shift < 32; shift += 8) kept |= div255(keep * ((d >> shift) & 0xFF)) << shift;
    return s + kept;
}

uint32_t added_pixel(uint32_t s, uint32_t d) {
    uint32_t sum = 0;
    for (int shift = 0; shift < 32; shift += 8)
        sum |= std::min<uint32_t>(255, ((s >> shift) & 0xFF) + ((d >> shift) & 0xFF)) << shift;
    return sum;
}

using SourceRow = void (*)(uint32_t* out, const uint32_t* sources, int n, uint32_t kept, uint32_t set);

void blend_row_plain(uint32_t* out, const uint32_t* sources, int n, uint32_t kept, uint32_t set) {
    for (int x = 0; x < n; ++x) out[x] = (blended_pixel(sources[x], out[x]) & kept) | set;
}

void add_row_plain(uint32_t* out, const uint32_t* sources, int n, uint32_t kept, uint32_t set) {
    for (int x = 0; x < n; ++x) out[x] = (added_pixel(sources[x], out[x]) & kept) | set;
}

__m128i topped(__m128i p, uint32_t kept, uint32_t set) {
    return _mm_or_si128(_mm_and_si128(p, _mm_set1_epi32(static_cast<int>(kept))), _mm_set1_epi32(static_cast<int>(set)));
}

void blend_row_sse2(uint32_t* out, const uint32_t* sources, int n, uint32_t kept, uint32_t set) {
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(out + x);
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sources + x));
        _mm_storeu_si128(at, topped(blended_lanes(s, _mm_loadu_si128(at)), kept, set));
    }
    blend_row_plain(out + x, sources + x, n - x, kept, set);
}

void add_row_sse2(uint32_t* out, const uint32_t* sources, int n, uint32_t kept, uint32_t set) {
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(out + x);
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sources + x));
        _mm_storeu_si128(at, topped(_mm_adds_epu8(_mm_loadu_si128(at), s), kept, set));
    }
    add_row_plain(out + x, sources + x, n - x, kept, set);
}

__attribute__((target("avx2"))) __m256i div255_avx2(__m256i x) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

__attribute__((target("avx2"))) __m256i topped_avx2(__m256i p, uint32_t kept, uint32_t set) {
    return _mm256_or_si256(_mm256_and_si256(p, _mm256_set1_epi32(static_cast<int>(kept))),
                           _mm256_set1_epi32(static_cast<int>(set)));
}

__attribute__((target("avx2"))) void blend_row_avx2(uint32_t* out, const uint32_t* sources, int n, uint32_t kept,
                                                    uint32_t set) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha_bytes = _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15, 3, 3, 3, 3,
                                                 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        __m256i* at = reinterpret_cast<__m256i*>(out + x);
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sources + x));
        const __m256i d = _mm256_loadu_si256(at);
        const __m256i k = _mm256_xor_si256(_mm256_shuffle_epi8(s, alpha_bytes), _mm256_set1_epi8(-1));
        const __m256i lo = div255_avx2(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(k, zero)));
        const __m256i hi = div255_avx2(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(k, zero)));
        _mm256_storeu_si256(at, topped_avx2(_mm256_add_epi8(s, _mm256_packus_epi16(lo, hi)), kept, set));
    }
    blend_row_sse2(out + x, sources + x, n - x, kept, set);
}

__attribute__((target("avx2"))) void add_row_avx2(uint32_t* out, const uint32_t* sources, int n, uint32_t kept,
                                                  uint32_t set) {
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        __m256i* at = reinterpret_cast<__m256i*>(out + x);
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sources + x));
        _mm256_storeu_si256(at, topped_avx2(_mm256_adds_epu8(_mm256_loadu_si256(at), s), kept, set));
    }
    add_row_sse2(out + x, sources + x, n - x, kept, set);
}

// A row of texels (0xRRGGBBAA) made sources for those rows: tinted by `tint`, premultiplied,
// packed 0xAARRGGBB, the alpha left out when added. Tinting and premultiplying each take a
// channel c to c * m / 255 cut down (div255, exact for two bytes), the alpha's own multiplier
// for itself being 255. One texel at a time, or four or eight in 16-bit lanes.
using PremultiplyRow = void (*)(const uint32_t* texels, uint32_t* out, int n, SDL_Color tint, bool add);

void premultiply_row_plain(const uint32_t* texels, uint32_t* out, int n, SDL_Color tint, bool add) {
    const uint32_t t[4] = {tint.b, tint.g, tint.r, tint.a};   // by byte of 0xAARRGGBB, lowest first
    for (int i = 0; i < n; ++i) {
        const uint32_t argb = (texels[i] >> 8) | (texels[i] << 24);
        uint32_t c[4];
        for (int k = 0; k < 4; ++k) c[k] = div255(((argb >> (8 * k)) & 0xFF) * t[k]);
        for (int k = 0; k < 3; ++k) c[k] = div255(c[k] * c[3]);
        out[i] = (add ? 0 : c[3] << 24) | c[2] << 16 | c[1] << 8 | c[0];
    }
}

__m128i premultiplied_lanes(__m128i channels, __m128i tint) {
    const __m128i tinted = div255_lanes(_mm_mullo_epi16(channels, tint));
    // Each pixel's alpha in its four lanes, 255 in the alpha's own.
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, 0xFF), 0xFF);
    alpha = _mm_or_si128(_mm_and_si128(alpha, _mm_set1_epi64x(0x0000FFFFFFFFFFFF)), _mm_set1_epi64x(0x00FF000000000000));
    return div255_lanes(_mm_mullo_epi16(tinted, alpha));
}

void premultiply_row_sse2(const uint32_t* texels, uint32_t* out, int n, SDL_Color tint, bool add) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i t = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    const __m128i keep = _mm_set1_epi32(add ? 0x00FFFFFF : -1);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i rgba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
        const __m128i argb = _mm_or_si128(_mm_srli_epi32(rgba, 8), _mm_slli_epi32(rgba, 24));
        const __m128i lo = premultiplied_lanes(_mm_unpacklo_epi8(argb, zero), t);
        const __m128i hi = premultiplied_lanes(_mm_unpackhi_epi8(argb, zero), t);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_and_si128(_mm_packus_epi16(lo, hi), keep));
    }
    premultiply_row_plain(texels + i, out + i, n - i, tint, add);
}

__attribute__((target("avx2"))) __m256i premultiplied_avx2(__m256i channels, __m256i tint) {
    const __m256i tinted = div255_avx2(_mm256_mullo_epi16(channels, tint));
    __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(tinted, 0xFF), 0xFF);
    alpha = _mm256_or_si256(_mm256_and_si256(alpha, _mm256_set1_epi64x(0x0000FFFFFFFFFFFF)),
                            _mm256_set1_epi64x(0x00FF000000000000));
    return div255_avx2(_mm256_mullo_epi16(tinted, alpha));
}

__attribute__((target("avx2"))) void premultiply_row_avx2(const uint32_t* texels, uint32_t* out, int n, SDL_Color tint,
                                                          bool add) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i t = _mm256_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a, tint.r,
                                       tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    const __m256i keep = _mm256_set1_epi32(add ? 0x00FFFFFF : -1);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i rgba = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + i));
        const __m256i argb = _mm256_or_si256(_mm256_srli_epi32(rgba, 8), _mm256_slli_epi32(rgba, 24));
        const __m256i lo = premultiplied_avx2(_mm256_unpacklo_epi8(argb, zero), t);
        const __m256i hi = premultiplied_avx2(_mm256_unpackhi_epi8(argb, zero), t);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_and_si256(_mm256_packus_epi16(lo, hi), keep));
    }
    premultiply_row_sse2(texels + i, out + i, n - i, tint, add);
}

// Each pixel of a row takes its column's source: out[x] = sources[columns[x]].
using SpreadRow = void (*)(const uint32_t* sources, const int* columns, uint32_t* out, int n);

void spread_row_plain(const uint32_t* sources, const int* columns, uint32_t* out, int n) {
    for (int x = 0; x < n; ++x) out[x] = sources[columns[x]];
}

__attribute__((target("avx2"))) void spread_row_avx2(const uint32_t* sources, const int* columns, uint32_t* out, int n) {
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + x));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                            _mm256_i32gather_epi32(reinterpret_cast<const int*>(sources), at, 4));
    }
    spread_row_plain(sources, columns + x, out + x, n - x);
}

// The same sixteen pixels at a time in 512-bit lanes, which work within their 128-bit quarters
// as the narrower ones do; a row's last few with the lanes past its end masked off, neither read
// nor written, so a short row (a turned shot's) is one step.

__attribute__((target("avx512f,avx512bw,bmi2"))) __mmask16 first_of(int left) {
    return static_cast<__mmask16>(_bzhi_u32(0xFFFF, static_cast<unsigned>(std::min(left, 16))));
}

__attribute__((target("avx512f,avx512bw"))) __m512i div255_avx512(__m512i x) {
    return _mm512_srli_epi16(_mm512_add_epi16(_mm512_add_epi16(x, _mm512_set1_epi16(1)), _mm512_srli_epi16(x, 8)), 8);
}

__attribute__((target("avx512f,avx512bw"))) __m512i topped_avx512(__m512i p, uint32_t kept, uint32_t set) {
    return _mm512_or_si512(_mm512_and_si512(p, _mm512_set1_epi32(static_cast<int>(kept))),
                           _mm512_set1_epi32(static_cast<int>(set)));
}

__attribute__((target("avx512f,avx512bw,bmi2"))) void blend_row_avx512(uint32_t* out, const uint32_t* sources, int n,
                                                                      uint32_t kept, uint32_t set) {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i alpha_bytes = _mm512_set4_epi32(0x0F0F0F0F, 0x0B0B0B0B, 0x07070707, 0x03030303);
    for (int x = 0; x < n; x += 16) {
        const __mmask16 in_row = first_of(n - x);
        const __m512i s = _mm512_maskz_loadu_epi32(in_row, sources + x);
        const __m512i d = _mm512_maskz_loadu_epi32(in_row, out + x);
        const __m512i k = _mm512_xor_si512(_mm512_shuffle_epi8(s, alpha_bytes), _mm512_set1_epi8(-1));
        const __m512i lo =
            div255_avx512(_mm512_mullo_epi16(_mm512_unpacklo_epi8(d, zero), _mm512_unpacklo_epi8(k, zero)));
        const __m512i hi =
            div255_avx512(_mm512_mullo_epi16(_mm512_unpackhi_epi8(d, zero), _mm512_unpackhi_epi8(k, zero)));
        const __m512i blended = _mm512_add_epi8(s, _mm512_packus_epi16(lo, hi));
        _mm512_mask_storeu_epi32(out + x, in_row, topped_avx512(blended, kept, set));
    }
}

__attribute__((target("avx512f,avx512bw,bmi2"))) void add_row_avx512(uint32_t* out, const uint32_t* sources, int n,
                                                                    uint32_t kept, uint32_t set) {
    for (int x = 0; x < n; x += 16) {
        const __mmask16 in_row = first_of(n - x);
        const __m512i s = _mm512_maskz_loadu_epi32(in_row, sources + x);
        const __m512i d = _mm512_maskz_loadu_epi32(in_row, out + x);
        _mm512_mask_storeu_epi32(out + x, in_row, topped_avx512(_mm512_adds_epu8(d, s), kept, set));
    }
}

__attribute__((target("avx512f,avx512bw"))) __m512i premultiplied_avx512(__m512i channels, __m512i tint) {
    const __m512i tinted = div255_avx512(_mm512_mullo_epi16(channels, tint));
    __m512i alpha = _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(tinted, 0xFF), 0xFF);
    alpha = _mm512_or_si512(_mm512_and_si512(alpha, _mm512_set1_epi64(0x0000FFFFFFFFFFFF)),
                            _mm512_set1_epi64(0x00FF000000000000));
    return div255_avx512(_mm512_mullo_epi16(tinted, alpha));
}

__attribute__((target("avx512f,avx512bw,bmi2"))) void premultiply_row_avx512(const uint32_t* texels, uint32_t* out,
                                                                            int n, SDL_Color tint, bool add) {
    const __m512i zero = _mm512_setzero_si512();
    // By 16-bit lane, lowest first: blue, green, red, alpha.
    const __m512i t = _mm512_set1_epi64(static_cast<long long>(uint64_t{tint.b} | uint64_t{tint.g} << 16 |
                                                               uint64_t{tint.r} << 32 | uint64_t{tint.a} << 48));
    const __m512i keep = _mm512_set1_epi32(add ? 0x00FFFFFF : -1);
    for (int i = 0; i < n; i += 16) {
        const __mmask16 in_row = first_of(n - i);
        const __m512i rgba = _mm512_maskz_loadu_epi32(in_row, texels + i);
        const __m512i argb =
            _mm512_or_si512(_mm512_maskz_srli_epi32(in_row, rgba, 8), _mm512_maskz_slli_epi32(in_row, rgba, 24));
        const __m512i lo = premultiplied_avx512(_mm512_unpacklo_epi8(argb, zero), t);
        const __m512i hi = premultiplied_avx512(_mm512_unpackhi_epi8(argb, zero), t);
        _mm512_mask_storeu_epi32(out + i, in_row, _mm512_and_si512(_mm512_packus_epi16(lo, hi), keep));
    }
}

__attribute__((target("avx512f,avx512bw,bmi2"))) void spread_row_avx512(const uint32_t* sources, const int* columns,
                                                                       uint32_t* out, int n) {
    for (int x = 0; x < n; x += 16) {
        const __mmask16 in_row = first_of(n - x);
        const __m512i at = _mm512_maskz_loadu_epi32(in_row, columns + x);
        _mm512_mask_storeu_epi32(out + x, in_row,
                                 _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), in_row, at, sources, 4));
    }
}

struct GrownRows {
    SourceRow combine;
    PremultiplyRow premultiply;
    SpreadRow spread;
};

GrownRows grown_rows(bool add) {
    switch (byte_lanes()) {
    case ByteLanes::plain: return {add ? add_row_plain : blend_row_plain, premultiply_row_plain, spread_row_plain};
    case ByteLanes::sse2: return {add ? add_row_sse2 : blend_row_sse2, premultiply_row_sse2, spread_row_plain};
    case ByteLanes::avx2: return {add ? add_row_avx2 : blend_row_avx2, premultiply_row_avx2, spread_row_avx2};
    case ByteLanes::avx512: return {add ? add_row_avx512 : blend_row_avx512, premultiply_row_avx512, spread_row_avx512};
    }
    return {add ? add_row_plain : blend_row_plain, premultiply_row_plain, spread_row_plain};
}


// One texel onto one target pixel in the given blend, with SDL's integer arithmetic: the
// texel is tinted, made premultiplied for blending, then combined.
struct Combine {
    SDL_BlendMode mode;
    SDL_Color tint;
    bool tint_colour, tint_alpha, dest_alpha;
    bool plain;          // no tint of colour or alpha
    uint32_t no_alpha;   // the top byte of a target without alpha

    Premultiplied tinted(uint32_t texel) const {
        uint32_t sr = texel >> 24, sg = (texel >> 16) & 0xFF, sb = (texel >> 8) & 0xFF, sa = texel & 0xFF;
        if (tint_colour) {
            sr = sr * tint.r / 255;
            sg = sg * tint.g / 255;
            sb = sb * tint.b / 255;
        }
        if (tint_alpha) sa = sa * tint.a / 255;
        return {sr, sg, sb, sa};
    }
    // The two steps of a normal or additive blend apart.
    Premultiplied premultiplied(uint32_t texel) const {
        Premultiplied s = tinted(texel);
        if (s.a < 255) {
            s.r = s.r * s.a / 255;
            s.g = s.g * s.a / 255;
            s.b = s.b * s.a / 255;
        }
        return s;
    }
    uint32_t blended(const Premultiplied& s, uint32_t dest) const {
        const uint32_t keep = 255 - s.a;
        const uint32_t dr = s.r + div255(keep * ((dest >> 16) & 0xFF)), dg = s.g + div255(keep * ((dest >> 8) & 0xFF));
        const uint32_t db = s.b + div255(keep * (dest & 0xFF));
        const uint32_t top = dest_alpha ? (s.a + div255(keep * (dest >> 24))) << 24 : no_alpha;
        return top | dr << 16 | dg << 8 | db;
    }
    uint32_t added(const Premultiplied& s, uint32_t dest) const {
        const uint32_t dr = std::min<uint32_t>(255, s.r + ((dest >> 16) & 0xFF));
        const uint32_t dg = std::min<uint32_t>(255, s.g + ((dest >> 8) & 0xFF));
        const uint32_t db = std::min<uint32_t>(255, s.b + (dest & 0xFF));
        return (dest_alpha ? dest & 0xFF000000u : no_alpha) | dr << 16 | dg << 8 | db;
    }

    uint32_t operator()(uint32_t texel, uint32_t dest) const {
        // Without a tint, blending full alpha gives the texel and no alpha leaves the target.
        if (plain && mode != SDL_BLENDMODE_NONE) {
            if ((texel & 0xFF) == 0) return dest_alpha ? dest : (dest & 0xFFFFFFu) | no_alpha;
            if ((texel & 0xFF) == 0xFF && mode == SDL_BLENDMODE_BLEND)
                return (dest_alpha ? 0xFF000000u : no_alpha) | (texel >> 8);
        }
        if (mode != SDL_BLENDMODE_NONE) {
            const Premultiplied s = premultiplied(texel);
            return mode == SDL_BLENDMODE_ADD ? added(s, dest) : blended(s, dest);
        }
        const Premultiplied s = tinted(texel);
        return (dest_alpha ? s.a << 24 : no_alpha) | (s.r << 16) | (s.g << 8) | s.b;
    }
};

// Blended or added, each row of texels is made sources and combined in vector lanes, with
// the arithmetic of Combine; or, `made` true, the source's texels are sources already.
void blit_one(const TexelSource& source, const SDL_Vertex* const (&v)[3], const Combine& combine, bool made,
              BlitTarget& target) {
    TexelCorners corners;
    texel_corners(source, v, corners);
    static std::vector<uint32_t> texels, sources;
    const bool lanes = combine.mode != SDL_BLENDMODE_NONE;
    const GrownRows rows = grown_rows(combine.mode == SDL_BLENDMODE_ADD);
    const uint32_t kept = target.alpha ? 0xFFFFFFFFu : 0xFFFFFFu, set = target.alpha ? 0 : target.no_alpha;
    texel_rows(source, corners, {target.left, target.top, target.width, target.height}, texels,
               [&](int y, int from, int to, const uint32_t* t) {
                   uint32_t* out = target.pixels + static_cast<ptrdiff_t>(y - target.top) * target.pitch +
                                   (from - target.left);
                   const int n = to - from;
                   if (!lanes) {
                       for (int x = 0; x < n; ++x) out[x] = combine(t[x], out[x]);
                       return;
                   }
                   if (made) {
                       rows.combine(out, t, n, kept, set);
                       return;
                   }
                   if (sources.size() < static_cast<size_t>(n)) sources.resize(static_cast<size_t>(n));
                   rows.premultiply(t, sources.data(), n, combine.tint, combine.mode == SDL_BLENDMODE_ADD);
                   rows.combine(out, sources.data(), n, kept, set);
               });
}

bool inside_source(int source_w, int source_h, const SDL_Rect& from) {
    return from.x >= 0 && from.y >= 0 && from.w > 0 && from.h > 0 && from.x + from.w <= source_w &&
           from.y + from.h <= source_h;
}

// Whether copy_stretched draws a copy: a blend it draws (mirrored, one that blends), `from`
// inside the source, `to` of some pixels.
bool stretched_copy_drawn(int source_w, int source_h, const SDL_Rect& from, const SDL_Rect& to, SDL_BlendMode mode,
                          bool mirrored) {
    return inside_source(source_w, source_h, from) && to.w > 0 && to.h > 0 && triangle_blit_mode(mode) &&
           !(mirrored && mode == SDL_BLENDMODE_NONE);
}

// Whether copy_scaled draws a copy: a blend it draws, `from` inside the source, `to` of another
// size lying wholly on the target's pixels `on`.
bool scaled_copy_drawn(int source_w, int source_h, const SDL_Rect& from, const SDL_Rect& to, SDL_BlendMode mode,
                       const SDL_Rect& on) {
    const bool on_target = to.x >= on.x && to.y >= on.y && to.w > 0 && to.h > 0 && to.x + to.w <= on.x + on.w &&
                           to.y + to.h <= on.y + on.h;
    const bool scaled = from.w != to.w || from.h != to.h;
    return triangle_blit_mode(mode) && inside_source(source_w, source_h, from) && on_target && scaled;
}

// Whether copy_zoomed draws a copy: a blend it draws, `from` inside the zoomed copy, `to` of
// the same size.
bool zoomed_copy_drawn(const TexelSource& plain, int zoom, const SDL_Rect& from, const SDL_Rect& to,
                       SDL_BlendMode mode) {
    const bool inside = zoom >= 1 && from.x >= 0 && from.y >= 0 && from.w > 0 && from.h > 0 &&
                               from.x + from.w <= plain.width * zoom && from.y + from.h <= plain.height * zoom;
    return inside && from.w == to.w && from.h == to.h &&
           (mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_NONE);
}

}  // namespace

bool triangle_blit_mode(SDL_BlendMode mode) {
    return mode == SDL_BLENDMODE_NONE || mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD;
}

bool drawn_as_triangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    if (indices.empty() || indices.size() % 3 != 0) return false;
    // A quad drawn as triangles 0 1 2 and 0 2 3 is copied as a rectangle only when it is
    // upright with its diagonal from 0 to 2 running from the top left to the bottom right;
    // a mirrored one runs the other way.
    static constexpr int quad[6] = {0, 1, 2, 0, 2, 3};
    if (vertices.size() == 4 && std::equal(indices.begin(), indices.end(), quad, quad + 6)) {
        const SDL_FPoint& a = vertices[0].position;
        const SDL_FPoint& c = vertices[2].position;
        if ((a.x - c.x > 0 && a.y - c.y < 0) || (a.x - c.x < 0 && a.y - c.y > 0)) return true;
    }
    // Otherwise only a triangle with two corners on one row or column can be part of one.
    for (size_t i = 0; i < indices.size(); i += 3) {
        const SDL_FPoint& a = vertices[indices[i]].position;
        const SDL_FPoint& b = vertices[indices[i + 1]].position;
        const SDL_FPoint& c = vertices[indices[i + 2]].position;
        if (a.x == b.x || b.x == c.x || a.x == c.x || a.y == b.y || b.y == c.y || a.y == c.y) return false;
    }
    return true;
}

SDL_Rect triangles_bounds(std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                          int target_width, int target_height) {
    int x0 = target_width, y0 = target_height, x1 = 0, y1 = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Point d[3] = {corner(vertices[indices[i]]), corner(vertices[indices[i + 1]]),
                            corner(vertices[indices[i + 2]])};
        const SDL_Rect r = clipped(corner_bounds(d), 0, 0, target_width, target_height);
        if (r.w <= 0 || r.h <= 0) continue;
        x0 = std::min(x0, r.x);
        y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.w);
        y1 = std::max(y1, r.y + r.h);
    }
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool blit_triangles(const TexelSource& source, std::span<const SDL_Vertex> vertices,
                    std::span<const int> indices, SDL_BlendMode mode, BlitTarget& target) {
    if (!source.rgba || vertices.empty() || !triangle_blit_mode(mode) || indices.size() % 3 != 0) return false;
    const SDL_Color tint = vertices[0].color;
    for (const SDL_Vertex& v : vertices)
        if (!colours_equal(v.color, tint)) return false;
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    const Combine combine{mode, tint, !white, tint.a != 255, target.alpha, white && tint.a == 255, target.no_alpha};
    auto corners = [&](size_t i) {
        return std::array<const SDL_Vertex*, 3>{&vertices[indices[i]], &vertices[indices[i + 1]], &vertices[indices[i + 2]]};
    };
    for (size_t i = 0; i < indices.size(); i += 3) {
        const auto c = corners(i);
        const SDL_Vertex* const v[3] = {c[0], c[1], c[2]};
        TexelCorners corners;
        if (!texel_corners(source, v, corners)) return false;
    }
    // Blended or added, a source of no more texels than the pixels the draw may cover (a shot
    // turned at the view's zoom) is made sources once, and each pixel only blends its texel's.
    TexelSource drawn = source;
    bool made = false;
    if (mode != SDL_BLENDMODE_NONE) {
        const size_t texels = static_cast<size_t>(source.width) * static_cast<size_t>(source.height);
        const SDL_Rect bounds =
            triangles_bounds(vertices, indices, target.left + target.width, target.top + target.height);
        if (texels <= static_cast<size_t>(bounds.w) * static_cast<size_t>(bounds.h)) {
            static std::vector<uint32_t> sources;
            sources.resize(texels);
            grown_rows(mode == SDL_BLENDMODE_ADD)
                .premultiply(source.rgba, sources.data(), static_cast<int>(texels), tint, mode == SDL_BLENDMODE_ADD);
            drawn = {sources.data(), source.width, source.height};
            made = true;
        }
    }
    for (size_t i = 0; i < indices.size(); i += 3) {
        const auto c = corners(i);
        const SDL_Vertex* const v[3] = {c[0], c[1], c[2]};
        blit_one(drawn, v, combine, made, target);
    }
    return true;
}

bool copy_scaled(const TexelSource& source, const SDL_Rect& from, const SDL_Rect& to, SDL_Color tint,
                 SDL_BlendMode mode, BlitTarget& target) {
    if (!source.rgba || !scaled_copy_drawn(source.width, source.height, from, to, mode,
                                           {target.left, target.top, target.width, target.height}))
        return false;
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    const Combine combine{mode, tint, !white, tint.a != 255, target.alpha, white && tint.a == 255, target.no_alpha};
    const uint32_t step_x = (static_cast<uint32_t>(from.w) << 16) / static_cast<uint32_t>(to.w);
    const uint32_t step_y = (static_cast<uint32_t>(from.h) << 16) / static_cast<uint32_t>(to.h);
    static std::vector<int> columns;   // the texel column of each pixel of a row
    columns.resize(static_cast<size_t>(to.w));
    for (uint32_t i = 0, at = step_x / 2; i < static_cast<uint32_t>(to.w); ++i, at += step_x)
        columns[i] = from.x + static_cast<int>(at >> 16);
    uint32_t* out = target.pixels + static_cast<ptrdiff_t>(to.y - target.top) * target.pitch + (to.x - target.left);
    if (mode == SDL_BLENDMODE_NONE) {
        for (uint32_t y = 0, at = step_y / 2; y < static_cast<uint32_t>(to.h); ++y, at += step_y, out += target.pitch) {
            const uint32_t* texels = source.rgba + static_cast<size_t>(from.y + static_cast<int>(at >> 16)) * source.width;
            for (int x = 0; x < to.w; ++x) out[x] = combine(texels[columns[static_cast<size_t>(x)]], out[x]);
        }
        return true;
    }
    // A grown copy takes each texel several times: its tinted, premultiplied channels are
    // made once per row of texels, laid out as the row of pixels takes them, and each pixel
    // only blends them in. A source of nothing (no alpha; added, no colour) leaves its pixel
    // as it is (SDL writes the same colour back), so only the pixels of runs of other texels
    // are blended.
    static std::vector<uint32_t> texel_row, source_pixels;
    static std::vector<int> first_pixel;   // of each texel column from from.x, and one past the last
    static std::vector<std::pair<int, int>> runs;
    texel_row.resize(static_cast<size_t>(source.width));
    source_pixels.resize(static_cast<size_t>(to.w));
    first_pixel.assign(static_cast<size_t>(from.w) + 1, to.w);
    for (int x = to.w - 1; x >= 0; --x) first_pixel[static_cast<size_t>(columns[static_cast<size_t>(x)] - from.x)] = x;
    for (int t = from.w - 1; t >= 0; --t)
        first_pixel[static_cast<size_t>(t)] = std::min(first_pixel[static_cast<size_t>(t)], first_pixel[static_cast<size_t>(t) + 1]);
    uint32_t* const texel_sources = texel_row.data();
    uint32_t* const sources = source_pixels.data();
    const bool add = mode == SDL_BLENDMODE_ADD;
    const GrownRows rows = grown_rows(add);
    const uint32_t kept = target.alpha ? 0xFFFFFFFFu : 0xFFFFFFu, set = target.alpha ? 0 : target.no_alpha;
    int row_made = -1;
    for (uint32_t y = 0, at = step_y / 2; y < static_cast<uint32_t>(to.h); ++y, at += step_y, out += target.pitch) {
        const int ty = from.y + static_cast<int>(at >> 16);
        if (ty != row_made) {
            const uint32_t* texels = source.rgba + static_cast<size_t>(ty) * source.width;
            rows.premultiply(texels + from.x, texel_sources + from.x, from.w, tint, add);
            rows.spread(texel_sources, columns.data(), sources, to.w);
            runs.clear();
            for (int t = 0; t < from.w;) {
                if (texel_sources[from.x + t] == 0) {
                    ++t;
                    continue;
                }
                const int t0 = t;
                while (t < from.w && texel_sources[from.x + t] != 0) ++t;
                const int x0 = first_pixel[static_cast<size_t>(t0)], x1 = first_pixel[static_cast<size_t>(t)];
                if (x1 > x0) runs.emplace_back(x0, x1);
            }
            row_made = ty;
        }
        for (const auto& [x0, x1] : runs) rows.combine(out + x0, sources + x0, x1 - x0, kept, set);
    }
    return true;
}

bool copy_stretched(const TexelSource& source, const SDL_Rect& from, const SDL_Rect& to, SDL_Color tint,
                    SDL_BlendMode mode, bool mirror_x, bool mirror_y, BlitTarget& target) {
    if (!source.rgba || !stretched_copy_drawn(source.width, source.height, from, to, mode, mirror_x || mirror_y))
        return false;
    const SDL_Rect whole{target.left, target.top, target.width, target.height};
    SDL_Rect on{};
    if (!SDL_IntersectRect(&to, &whole, &on)) return true;   // nothing of it lands
    // The stretched surface's pixel (i, j) takes texel column at(i) of row at(j), before mirroring.
    const uint64_t step_x = (static_cast<uint64_t>(from.w) << 16) / static_cast<uint64_t>(to.w);
    const uint64_t step_y = (static_cast<uint64_t>(from.h) << 16) / static_cast<uint64_t>(to.h);
    auto texel_at = [](uint64_t step, int i) { return static_cast<int>((step / 2 + step * static_cast<uint64_t>(i)) >> 16); };
    static std::vector<int> columns;
    columns.resize(static_cast<size_t>(on.w));
    for (int x = 0; x < on.w; ++x) {
        const int i = on.x - to.x + x;
        columns[static_cast<size_t>(x)] = from.x + texel_at(step_x, mirror_x ? to.w - 1 - i : i);
    }
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    const bool plain = white && tint.a == 255;
    const Combine combine{mode, tint, !white, tint.a != 255, target.alpha, plain, target.no_alpha};
    // Untinted, the normal blend goes through SDL's blitter for sources with their own alpha.
    const bool alpha_blit = plain && mode == SDL_BLENDMODE_BLEND;
    static std::vector<uint32_t> texels;   // a row of the stretched surface: ARGB for the alpha blitter
    texels.resize(static_cast<size_t>(on.w));
    int row_made = -1;
    for (int y = 0; y < on.h; ++y) {
        const int j = on.y - to.y + y;
        const int ty = from.y + texel_at(step_y, mirror_y ? to.h - 1 - j : j);
        if (ty != row_made) {
            const uint32_t* row = source.rgba + static_cast<size_t>(ty) * source.width;
            for (int x = 0; x < on.w; ++x) {
                const uint32_t p = row[columns[static_cast<size_t>(x)]];
                texels[static_cast<size_t>(x)] = alpha_blit ? (p >> 8) | (p << 24) : p;
            }
            row_made = ty;
        }
        uint32_t* out = target.pixels + static_cast<ptrdiff_t>(on.y + y - target.top) * target.pitch + (on.x - target.left);
        if (alpha_blit) alpha_blit_row(texels.data(), out, static_cast<size_t>(on.w), !target.alpha);
        else
            for (int x = 0; x < on.w; ++x) out[x] = combine(texels[static_cast<size_t>(x)], out[x]);
    }
    return true;
}

bool copy_alone_texels(const TexelSource& source, const QuadCopy& copy, int whole_width, int whole_height,
                       const SDL_Rect& clip, CopyTexels& out) {
    const SDL_Rect& from = copy.from;
    const SDL_Rect& to = copy.to;
    out.on = {};
    if (!source.rgba || !inside_source(source.width, source.height, from) || to.w <= 0 || to.h <= 0 ||
        from.w > 0x7FFF || from.h > 0x7FFF)
        return false;
    const bool mirrored = copy.mirror_x || copy.mirror_y;
    if (!mirrored && scaled_copy_drawn(source.width, source.height, from, to, SDL_BLENDMODE_NONE,
                                       {0, 0, whole_width, whole_height})) {
        // Scaled wholly on the target: every pixel of it must lie in the clip.
        const bool inside = to.x >= clip.x && to.y >= clip.y && to.x + to.w <= clip.x + clip.w &&
                            to.y + to.h <= clip.y + clip.h;
        if (!inside) return false;
    }
    // Scaled, stretched or mirrored, the pixel (i, j) of the copy takes texel column at(i) of row
    // at(j) before mirroring, cut to the target pixel for pixel.
    if (!SDL_IntersectRect(&to, &clip, &out.on)) {
        out.on = {};
        return true;
    }
    auto lay = [](std::vector<int>& texels, int first, int n, int start, int texels_across, int pixels_across,
                  bool mirror) {
        const uint32_t step = (static_cast<uint32_t>(texels_across) << 16) / static_cast<uint32_t>(pixels_across);
        texels.resize(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            const int i = first + k;
            const uint32_t at = step / 2 + step * static_cast<uint32_t>(mirror ? pixels_across - 1 - i : i);
            texels[static_cast<size_t>(k)] = start + static_cast<int>(at >> 16);
        }
    };
    lay(out.columns, out.on.x - to.x, out.on.w, from.x, from.w, to.w, copy.mirror_x);
    lay(out.rows, out.on.y - to.y, out.on.h, from.y, from.h, to.h, copy.mirror_y);
    return true;
}

bool copy_alone(const TexelSource& source, const QuadCopy& copy, SDL_Color tint, int whole_width, int whole_height,
                BlitTarget& target) {
    static CopyTexels texels;
    if (!copy_alone_texels(source, copy, whole_width, whole_height, {target.left, target.top, target.width, target.height},
                           texels))
        return false;
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    const Combine combine{SDL_BLENDMODE_NONE, tint, !white, tint.a != 255, target.alpha, white && tint.a == 255,
                          target.no_alpha};
    const SDL_Rect& on = texels.on;
    for (int y = 0; y < on.h; ++y) {
        const uint32_t* row = source.rgba + static_cast<size_t>(texels.rows[static_cast<size_t>(y)]) * source.width;
        uint32_t* out = target.pixels + static_cast<ptrdiff_t>(on.y + y - target.top) * target.pitch + (on.x - target.left);
        for (int x = 0; x < on.w; ++x) out[x] = combine(row[texels.columns[static_cast<size_t>(x)]], out[x]);
    }
    return true;
}

bool copy_zoomed(const TexelSource& plain, int zoom, const SDL_Rect& from, const SDL_Rect& to, SDL_BlendMode mode,
                 const HeldPixels& target) {
    if (!plain.rgba || !zoomed_copy_drawn(plain, zoom, from, to, mode)) return false;
    // Unscaled, the copy is clipped pixel for pixel: each pixel keeps the texel it lies over.
    const SDL_Rect whole{0, 0, target.width, target.height};
    SDL_Rect on{};
    if (!SDL_IntersectRect(&to, &whole, &on)) return true;
    const int fx = from.x + on.x - to.x, fy = from.y + on.y - to.y;
    static std::vector<uint32_t> texels;   // a row of the copy, ARGB8888
    texels.resize(static_cast<size_t>(on.w));
    const uint32_t top = target.alpha ? 0 : 0xFF000000u;
    int row_made = -1;
    for (int y = 0; y < on.h; ++y) {
        const int ty = (fy + y) / zoom;
        if (ty != row_made) {
            // Each texel of the frame's row as the zoom x zoom block's row, the first cut by fx;
            // at the view's zoom of 2, four texels at a time.
            const uint32_t* row = plain.rgba + static_cast<size_t>(ty) * plain.width;
            int x = 0, tx = fx / zoom, skip = fx % zoom;
            if (zoom == 2) {
                if (skip && x < on.w) {
                    texels[static_cast<size_t>(x++)] = (row[tx] >> 8) | (row[tx] << 24);
                    ++tx;
                    skip = 0;
                }
                for (; x + 8 <= on.w; x += 8, tx += 4) {
                    const __m128i rgba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + tx));
                    const __m128i argb = _mm_or_si128(_mm_srli_epi32(rgba, 8), _mm_slli_epi32(rgba, 24));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(texels.data() + x), _mm_unpacklo_epi32(argb, argb));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(texels.data() + x + 4), _mm_unpackhi_epi32(argb, argb));
                }
            }
            for (; x < on.w; ++tx, skip = 0) {
                const uint32_t p = row[tx], argb = (p >> 8) | (p << 24);
                const int n = std::min(zoom - skip, on.w - x);
                std::fill_n(texels.data() + x, n, argb);
                x += n;
            }
            row_made = ty;
        }
        uint32_t* out = target.pixels + static_cast<size_t>(on.y + y) * target.width + on.x;
        if (mode == SDL_BLENDMODE_BLEND) alpha_blit_row(texels.data(), out, static_cast<size_t>(on.w), !target.alpha);
        else std::transform(texels.begin(), texels.end(), out, [top](uint32_t p) { return p | top; });
    }
    return true;
}

bool copy_on_cpu(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, SDL_Color tint,
                 SDL_BlendMode mode, bool mirror_x, bool mirror_y) {
    const DrawTarget& target = target_current();
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    if (!texture || !target.texture || !sdl_context().renderer || !sdl_context().software ||
        SDL_GetTextureScaleMode(texture, &scale) != 0 || scale != SDL_ScaleModeNearest)
        return false;
    Uint32 format = 0;
    if (SDL_QueryTexture(target.texture, &format, nullptr, nullptr, nullptr) != 0 ||
        (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888))
        return false;
    const bool mirrored = mirror_x || mirror_y;
    const ZoomedPixels zoomed = zoomed_texture_pixels(texture);
    if (from.w == to.w && from.h == to.h && !mirrored && zoomed.plain.rgba) {
        // SDL copies these with its plain blitters, which take no tint here.
        const TexelSource plain{zoomed.plain.rgba, zoomed.plain.width, zoomed.plain.height};
        const bool plain_tint = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
        if (!plain.rgba || !plain_tint || !zoomed_copy_drawn(plain, zoomed.zoom, from, to, mode)) return false;
        const SDL_Rect clipped_to = clipped(to, 0, 0, target.width, target.height);
        if (clipped_to.w <= 0 || clipped_to.h <= 0) return true;   // nothing of it lands
        held_target_set_finisher(nullptr);   // each copy lands at once
        const HeldPixels held = held_target_pixels(clipped_to);
        if (!held.pixels || !copy_zoomed(plain, zoomed.zoom, from, to, mode, held)) return false;
        held_target_changed(clipped_to);
        return true;
    }
    const TexturePixels texels = texture_pixels(texture);
    if (!texels.rgba) return false;
    const TexelSource source{texels.rgba, texels.width, texels.height};
    const SDL_Rect whole{0, 0, target.width, target.height};
    // Checked before the pixels are taken, so that a copy left to the renderer reads nothing.
    const bool scaled = scaled_copy_drawn(texels.width, texels.height, from, to, mode, whole) && !mirrored;
    // Scaled partly off the target or mirrored, SDL stretches the copy onto a surface of its own
    // first; unscaled, it blits it straight, as it blits that surface.
    const bool stretched = !scaled && stretched_copy_drawn(texels.width, texels.height, from, to, mode, mirrored);
    if (!scaled && !stretched) return false;
    const SDL_Rect lands = clipped(to, 0, 0, target.width, target.height);
    if (lands.w <= 0 || lands.h <= 0) return true;   // nothing of it lands
    held_target_set_finisher(nullptr);   // each copy lands at once
    const HeldPixels held = held_target_pixels(lands);
    if (!held.pixels) return false;
    BlitTarget out{held.pixels, held.width, held.width, held.height, held.alpha, 0, 0, 0xFF000000u};
    const bool drawn = scaled ? copy_scaled(source, from, to, tint, mode, out)
                              : copy_stretched(source, from, to, tint, mode, mirror_x, mirror_y, out);
    if (!drawn) return false;
    held_target_changed(lands);
    return true;
}

bool draw_triangles_on_cpu(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                           std::span<const int> indices, SDL_BlendMode mode) {
    const DrawTarget& target = target_current();
    if (!texture || !target.texture || !sdl_context().renderer || !sdl_context().software ||
        !triangle_blit_mode(mode) || !drawn_as_triangles(vertices, indices))
        return false;
    const TexturePixels texels = texture_pixels(texture);
    Uint32 format = 0;
    if (!texels.rgba || SDL_QueryTexture(target.texture, &format, nullptr, nullptr, nullptr) != 0 ||
        (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888))
        return false;
    const SDL_Rect area = triangles_bounds(vertices, indices, target.width, target.height);
    if (area.w <= 0 || area.h <= 0) return false;
    held_target_set_finisher(nullptr);   // each draw lands at once
    const HeldPixels held = held_target_pixels(area);
    if (!held.pixels) return false;
    BlitTarget out{held.pixels + static_cast<size_t>(area.y) * held.width + area.x,
                   held.width,
                   area.w,
                   area.h,
                   held.alpha,
                   area.x,
                   area.y,
                   0xFF000000u};
    if (!blit_triangles({texels.rgba, texels.width, texels.height}, vertices, indices, mode, out)) return false;
    held_target_changed(area);
    return true;
}

}  // namespace gm
