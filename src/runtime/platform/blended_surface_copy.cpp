#include "runtime/platform/blended_surface_copy.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <immintrin.h>

#include "runtime/platform/added_rect.h"
#include "runtime/platform/blend.h"
#include "runtime/platform/byte_lanes.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/texture_store.h"
#include "runtime/platform/texture_texels.h"
#include "runtime/platform/vertex_shapes.h"
#include "runtime/worker_pool.h"

namespace gm {

namespace {

constexpr int band_rows = 16;
constexpr int spread_from_pixels = 1 << 16;   // fewer are done before the threads would wake

// One pixel of the doubling multiply as blend_pixels works it, for what the lanes leave. It reads
// no blend state: bands of rows call it on several threads at once.
uint32_t multiply_twice_one(uint32_t s, uint32_t d) {
    if ((s >> 24) == 0) return d;   // uncovered
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t product = ((s >> shift) & 0xFF) * ((d >> shift) & 0xFF);
        const uint32_t t = std::min(2 * product, 255u * 255u) + 128;
        out |= ((t + (t >> 8)) >> 8) << shift;
    }
    return out;
}

void multiply_twice_plain(const uint32_t* src, uint32_t* dest, size_t count, uint32_t opaque) {
    for (size_t i = 0; i < count; ++i) dest[i] = multiply_twice_one(src[i], dest[i]) | opaque;
}

// The doubling multiply, d = s·d + d·s per channel, alpha too, as blend_pixels works it:
// rounded to the nearest byte after the sum is held to 255·255. 16 pixels a step, one channel
// to a 16-bit lane: s·d fits it, the doubled sum saturates and is then held to 255·255.
__attribute__((target("avx2"))) __m256i doubled_products(__m256i s, __m256i d) {
    const __m256i product = _mm256_mullo_epi16(s, d);
    const __m256i sum = _mm256_min_epu16(_mm256_adds_epu16(product, product), _mm256_set1_epi16(-511));   // 65025
    const __m256i t = _mm256_add_epi16(sum, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// Pixels the texel does not cover (alpha 0) keep the target's bytes; `opaque` sets the alpha
// byte of every pixel, as a target without alpha reads back.
__attribute__((target("avx2"))) void multiply_twice_avx2(const uint32_t* src, uint32_t* dest, size_t count,
                                                         uint32_t opaque) {
    const __m256i zero = _mm256_setzero_si256(), alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i forced = _mm256_set1_epi32(static_cast<int>(opaque));
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        __m256i* at = reinterpret_cast<__m256i*>(dest + i);
        const __m256i d = _mm256_loadu_si256(at);
        // Unpacking and packing both work within each 16-byte half, so the pixels come back in order.
        const __m256i low = doubled_products(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
        const __m256i high = doubled_products(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
        const __m256i uncovered = _mm256_cmpeq_epi32(_mm256_and_si256(s, alpha), zero);
        const __m256i out = _mm256_blendv_epi8(_mm256_packus_epi16(low, high), d, uncovered);
        _mm256_storeu_si256(at, _mm256_or_si256(out, forced));
    }
    multiply_twice_plain(src + i, dest + i, count - i, opaque);
}

__attribute__((target("avx512f,avx512bw"))) __m512i doubled_products_avx512(__m512i s, __m512i d) {
    const __m512i product = _mm512_mullo_epi16(s, d);
    const __m512i sum = _mm512_min_epu16(_mm512_adds_epu16(product, product), _mm512_set1_epi16(-511));   // 65025
    const __m512i t = _mm512_add_epi16(sum, _mm512_set1_epi16(128));
    return _mm512_srli_epi16(_mm512_add_epi16(t, _mm512_srli_epi16(t, 8)), 8);
}

// The 32-byte form widened to 64: 16 pixels a step, then 8 at a time and the rest one by one.
__attribute__((target("avx512f,avx512bw"))) void multiply_twice_avx512(const uint32_t* src, uint32_t* dest,
                                                                     size_t count, uint32_t opaque) {
    const __m512i zero = _mm512_setzero_si512(), alpha = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    const __m512i forced = _mm512_set1_epi32(static_cast<int>(opaque));
    size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m512i s = _mm512_loadu_si512(src + i);
        const __m512i d = _mm512_loadu_si512(dest + i);
        // Unpacking and packing both work within each 16-byte quarter, so the pixels come back in order.
        const __m512i low = doubled_products_avx512(_mm512_unpacklo_epi8(s, zero), _mm512_unpacklo_epi8(d, zero));
        const __m512i high = doubled_products_avx512(_mm512_unpackhi_epi8(s, zero), _mm512_unpackhi_epi8(d, zero));
        const __mmask16 uncovered = _mm512_testn_epi32_mask(s, alpha);
        const __m512i out = _mm512_mask_blend_epi32(uncovered, _mm512_packus_epi16(low, high), d);
        _mm512_storeu_si512(dest + i, _mm512_or_si512(out, forced));
    }
    multiply_twice_avx2(src + i, dest + i, count - i, opaque);
}

}  // namespace

void multiply_twice_pixels(const uint32_t* src, uint32_t* dest, size_t count, bool alpha) {
    const uint32_t opaque = alpha ? 0 : 0xFF000000u;
    switch (byte_lanes()) {
    case ByteLanes::avx512: multiply_twice_avx512(src, dest, count, opaque); break;
    case ByteLanes::avx2: multiply_twice_avx2(src, dest, count, opaque); break;
    case ByteLanes::sse2:
    case ByteLanes::plain: multiply_twice_plain(src, dest, count, opaque); break;
    }
}

namespace {

// The draw as such a copy: the part of the target it covers (`area`, empty when none) and
// the texels landing there. False when it is not one, or its texels cannot be had; when
// `at_hand`, also when they could be had only by reading them back, and then rows a pass still
// owes to them are left owed, for the waiting adds to have them worked out as they land.
bool surface_copy(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                  int width, int height, bool at_hand, SDL_Rect& area, TexelRows& source) {
    SDL_Renderer* renderer = sdl_context().renderer;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    if (!renderer || !sdl_context().software || !texture ||
        SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    SDL_Rect to;
    static constexpr int quad[6] = {0, 1, 2, 0, 2, 3};
    if (vertices.size() != 4 || indices.size() != 6 || !std::equal(indices.begin(), indices.end(), quad) ||
        !untinted_whole_texture_copy(vertices.data(), tw, th, to))
        return false;
    const bool rows_owed = at_hand && rows_owed_by(texture);
    if (!texels_readable(texture, access) || (at_hand && !rows_owed && !texture_texels_at_hand(texture, tw)))
        return false;
    const SDL_Rect inside{0, 0, width, height};
    if (!SDL_IntersectRect(&to, &inside, &area)) {
        area = {};
        return true;
    }
    const SDL_Rect texels{area.x - to.x, area.y - to.y, area.w, area.h};
    return rows_owed ? owed_texel_rows(texture, tw, texels, source) : texture_texel_rows(texture, tw, texels, source);
}

// One row of the copy combined by the blend in force onto the held pixels.
void combine_row(const uint32_t* texels, uint32_t* row, int w, bool alpha, bool multiply_twice) {
    if (multiply_twice) {
        multiply_twice_pixels(texels, row, static_cast<size_t>(w), alpha);
        return;
    }
    blend_pixels(reinterpret_cast<const Uint8*>(texels), reinterpret_cast<Uint8*>(row), static_cast<size_t>(w));
    if (!alpha)   // held as reading back a target without alpha gives it
        for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
}

bool multiplies_twice() {
    const BlendFactors blend = blend_current();
    return blend.src == bm_dest_colour && blend.dest == bm_src_colour;
}

}  // namespace

bool blend_surface_copy_on_cpu(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                               std::span<const int> indices, const HeldPixels& held) {
    SDL_Rect area;
    TexelRows source;
    if (!surface_copy(texture, vertices, indices, held.width, held.height, false, area, source)) return false;
    if (area.w <= 0) return true;
    const bool multiply_twice = multiplies_twice();
    // Each pixel reads its own texel and itself alone: bands of rows over the worker threads.
    for_row_bands(area.h, band_rows, [&](int first, int end) {
        for (int y = first; y < end; ++y)
            combine_row(source.rows + static_cast<size_t>(y) * source.pitch,
                        held.pixels + static_cast<size_t>(area.y + y) * held.width + area.x, area.w, held.alpha,
                        multiply_twice);
    }, area.w * area.h >= spread_from_pixels);
    held_target_changed(area);
    return true;
}

bool blend_surface_copy_with_waiting_adds(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                                          std::span<const int> indices) {
    if (!adds_waiting() || !texture || texture_pixels(texture).rgba) return false;   // a picture: drawn as one
    const HeldPixels held = held_target_pixels(SDL_Rect{});   // adds waiting on another target land
    SDL_Rect area;
    TexelRows source;
    if (!held.pixels || !surface_copy(texture, vertices, indices, held.width, held.height, true, area, source) ||
        area.w <= 0)
        return false;
    const bool multiply_twice = multiplies_twice();
    return land_waiting_adds_with(area, [&](uint32_t* row, int y) {
        combine_row(source.rows + static_cast<size_t>(y) * source.pitch, row, area.w, held.alpha, multiply_twice);
    }, texture);
}

}  // namespace gm
