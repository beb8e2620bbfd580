#include "runtime/platform/counted_row.h"

#include <immintrin.h>

#include <algorithm>

namespace gm {

uint32_t counted_look_up(const CountedBlend& b, uint8_t n, uint32_t p) {
    const uint8_t* t = b.tables[n - 1].data();
    return (uint32_t(t[p & 0xFF]) | uint32_t(t[256 + ((p >> 8) & 0xFF)]) << 8 |
            uint32_t(t[512 + ((p >> 16) & 0xFF)]) << 16 | uint32_t(t[768 + (p >> 24)]) << 24) |
           b.keep_alpha;
}

namespace {

// Pixels that are not all the usual one, each with its count. Neighbours are mostly alike (a
// sprite's flat texels), so a pixel and count like the one before take that one's answer.
class Painted {
public:
    explicit Painted(const CountedBlend& b) : b_(b) {}
    uint32_t after(uint8_t n, uint32_t p) {
        if (p == b_.usual) return b_.usual_after[n];
        if (n == 0) return p;
        if (p != in_ || n != n_) {
            in_ = p;
            n_ = n;
            out_ = counted_look_up(b_, n, p);
        }
        return out_;
    }

private:
    const CountedBlend& b_;
    uint32_t in_ = 0, out_ = 0;
    uint8_t n_ = 0;   // no answer kept yet
};

__attribute__((target("avx2"))) uint8_t counted_avx2(const CountedBlend& b, uint8_t* steps, uint32_t* px, int count,
                                                     uint8_t whole, bool fresh) {
    Painted painted(b);
    const __m256i usual = _mm256_set1_epi32(static_cast<int>(b.usual));
    const int* after = reinterpret_cast<const int*>(b.usual_after);
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(steps + i));
        uint32_t* at = px + i;
        if (_mm_testz_si128(s, s)) {   // one count all along
            if (whole == 0 && !fresh) continue;
            const __m256i same = _mm256_set1_epi32(static_cast<int>(b.usual_after[whole]));
            for (int h = 0; h < 16; h += 8) {
                const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + h));
                if (fresh || _mm256_movemask_epi8(_mm256_cmpeq_epi32(p, usual)) == -1)
                    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at + h), same);
                else
                    for (int k = h; k < h + 8; ++k) at[k] = painted.after(whole, at[k]);
            }
            continue;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(steps + i), _mm_setzero_si128());
        // Each byte summed with those before it, then with the count coming in.
        s = _mm_add_epi8(s, _mm_slli_si128(s, 1));
        s = _mm_add_epi8(s, _mm_slli_si128(s, 2));
        s = _mm_add_epi8(s, _mm_slli_si128(s, 4));
        s = _mm_add_epi8(s, _mm_slli_si128(s, 8));
        s = _mm_add_epi8(s, _mm_set1_epi8(static_cast<char>(whole)));
        alignas(16) uint8_t counts[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(counts), s);
        whole = counts[15];
        const __m256i halves[2] = {_mm256_cvtepu8_epi32(s), _mm256_cvtepu8_epi32(_mm_srli_si128(s, 8))};
        for (int h = 0; h < 2; ++h) {
            const __m256i got = _mm256_i32gather_epi32(after, halves[h], 4);
            uint32_t* eight = at + 8 * h;
            if (!fresh) {
                const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(eight));
                if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(p, usual)) != -1) {
                    for (int k = 0; k < 8; ++k) eight[k] = painted.after(counts[8 * h + k], eight[k]);
                    continue;
                }
            }
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(eight), got);
        }
    }
    for (; i < count; ++i) {
        whole = static_cast<uint8_t>(whole + steps[i]);
        steps[i] = 0;
        px[i] = fresh ? b.usual_after[whole] : painted.after(whole, px[i]);
    }
    return whole;
}

using Row = uint8_t (*)(const CountedBlend&, uint8_t*, uint32_t*, int, uint8_t, bool);
const Row row = __builtin_cpu_supports("avx2") ? counted_avx2 : counted_row_plain;

}  // namespace

uint8_t counted_row_plain(const CountedBlend& b, uint8_t* steps, uint32_t* px, int count, uint8_t whole,
                          bool fresh) {
    Painted painted(b);
    for (int i = 0; i < count; ++i) {
        whole = static_cast<uint8_t>(whole + steps[i]);
        steps[i] = 0;
        px[i] = fresh ? b.usual_after[whole] : painted.after(whole, px[i]);
    }
    return whole;
}

uint8_t counted_row(const CountedBlend& b, uint8_t* steps, uint32_t* px, int count, uint8_t whole, bool fresh) {
    return row(b, steps, px, count, whole, fresh);
}

}  // namespace gm
