/*
 * Turns a row of step bytes into running counts and replaces each pixel by its blended answer for
 * that count. The row function is picked by the lanes in use, and the 512-bit one hands its tail
 * to the 256-bit one. Pixels equal to the usual one are answered straight from usual_after, others
 * through the channel tables by way of a one-entry memory. The running count passes from block to
 * block and back to the caller, so the stretches of a row must be done left to right.
 */
#include "runtime/platform/counted_row.h"

#include <immintrin.h>

#include <algorithm>

#include "runtime/platform/byte_lanes.h"

namespace gm {

// Each byte of the pixel indexes its own 256 entries of the table for n, the low byte the first. n
// must not be 0, as n - 1 would then index before the first table.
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
    // The usual pixel is tested first, as usual_after answers it even for a count of 0. Returning
    // on 0 before the kept answer is looked at means the starting n_ of 0 can never match, so the
    // initial out_ is never handed out.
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
            // Count 0 changes nothing, but fresh pixels still have to be written. The steps are
            // already zero here, so no branch clears them.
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
        // The shifts double how many steps each byte has summed: 2, 4, 8, then 16. Steps 1, 1, 0,
        // 255 with 2 coming in give counts 3, 4, 4, 3, the 255 acting as -1.
        s = _mm_add_epi8(s, _mm_slli_si128(s, 2));
        s = _mm_add_epi8(s, _mm_slli_si128(s, 4));
        s = _mm_add_epi8(s, _mm_slli_si128(s, 8));
        s = _mm_add_epi8(s, _mm_set1_epi8(static_cast<char>(whole)));
        alignas(16) uint8_t counts[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(counts), s);
        whole = counts[15];
        // Widened without sign, so a count of 200 stays index 200 and does not turn negative.
        const __m256i halves[2] = {_mm256_cvtepu8_epi32(s), _mm256_cvtepu8_epi32(_mm_srli_si128(s, 8))};
        for (int h = 0; h < 2; ++h) {
            const __m256i got = _mm256_i32gather_epi32(after, halves[h], 4);
            uint32_t* eight = at + 8 * h;
            if (!fresh) {
                const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(eight));
                // One unusual pixel among the eight sends them all one by one, and the gathered
                // answers are dropped.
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

// 64 pixels a step. Counts below 64 (most runs: a few lights over one another) take their
// answers from four registers by permutes in place of gathers; the rest are gathered.
__attribute__((target("avx512f,avx512bw,avx512vl,avx2"))) uint8_t counted_avx512(const CountedBlend& b, uint8_t* steps,
                                                                               uint32_t* px, int count, uint8_t whole,
                                                                               bool fresh) {
    Painted painted(b);
    const __m512i usual = _mm512_set1_epi32(static_cast<int>(b.usual));
    const int* after = reinterpret_cast<const int*>(b.usual_after);
    // These loads read usual_after[0] to [63] whatever the counts are, so the array must be at
    // least that long even for a run of few draws.
    const __m512i first16 = _mm512_loadu_si512(after), second16 = _mm512_loadu_si512(after + 16);
    const __m512i third16 = _mm512_loadu_si512(after + 32), fourth16 = _mm512_loadu_si512(after + 48);
    const __m512i last_byte = _mm512_set1_epi8(15), upper_half = _mm512_set1_epi32(32);
    int i = 0;
    for (; i + 64 <= count; i += 64) {
        __m512i s = _mm512_loadu_si512(steps + i);
        uint32_t* at = px + i;
        if (_mm512_test_epi8_mask(s, s) == 0) {   // one count all along
            if (whole == 0 && !fresh) continue;
            const __m512i same = _mm512_set1_epi32(static_cast<int>(b.usual_after[whole]));
            for (int h = 0; h < 64; h += 16) {
                if (fresh || _mm512_cmpneq_epi32_mask(_mm512_loadu_si512(at + h), usual) == 0)
                    _mm512_storeu_si512(at + h, same);
                else
                    for (int k = h; k < h + 16; ++k) at[k] = painted.after(whole, at[k]);
            }
            continue;
        }
        _mm512_storeu_si512(steps + i, _mm512_setzero_si512());
        // Each byte summed with those before it in its 16, then with the sums of the 16s before
        // and the count coming in.
        s = _mm512_add_epi8(s, _mm512_bslli_epi128(s, 1));
        s = _mm512_add_epi8(s, _mm512_bslli_epi128(s, 2));
        s = _mm512_add_epi8(s, _mm512_bslli_epi128(s, 4));
        s = _mm512_add_epi8(s, _mm512_bslli_epi128(s, 8));
        const __m512i totals = _mm512_shuffle_epi8(s, last_byte);   // each 16's sum all along it
        // With the 16s' totals T0 to T3, this adds to each 16 the total of the one before it, the
        // next line that of two before, and the last that of three before. The fourth 16 so gains
        // T2 + T1 + T0. The masks leave zeros where there is no such 16, and `totals` was taken
        // before these additions, so none is counted twice.
        s = _mm512_add_epi8(s, _mm512_maskz_shuffle_i64x2(0xFC, totals, totals, _MM_SHUFFLE(2, 1, 0, 0)));
        s = _mm512_add_epi8(s, _mm512_maskz_shuffle_i64x2(0xF0, totals, totals, _MM_SHUFFLE(1, 0, 0, 0)));
        s = _mm512_add_epi8(s, _mm512_maskz_shuffle_i64x2(0xC0, totals, totals, _MM_SHUFFLE(0, 0, 0, 0)));
        s = _mm512_add_epi8(s, _mm512_set1_epi8(static_cast<char>(whole)));
        alignas(64) uint8_t counts[64];
        _mm512_store_si512(counts, s);
        whole = counts[63];
        // The compare is unsigned, and a single count of 64 or more puts the whole block on
        // gathers.
        const bool small = _mm512_cmpge_epu8_mask(s, _mm512_set1_epi8(64)) == 0;
        for (int h = 0; h < 4; ++h) {
            const __m128i bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(counts + 16 * h));
            const __m512i n = _mm512_maskz_cvtepu8_epi32(0xFFFF, bytes);   // masked: no undefined lanes
            __m512i got;
            if (small) {
                // The permutes use only the low five bits of each count, so both halves are looked
                // up and bit 32 chooses. A count of 40 takes entry 8 of the upper pair, which is
                // usual_after[32 + 8].
                const __m512i low = _mm512_permutex2var_epi32(first16, n, second16);
                const __m512i high = _mm512_permutex2var_epi32(third16, n, fourth16);
                got = _mm512_mask_blend_epi32(_mm512_test_epi32_mask(n, upper_half), low, high);
            } else {
                got = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), 0xFFFF, n, after, 4);
            }
            uint32_t* sixteen = at + 16 * h;
            // Their answers when each is the usual pixel, else each through the tables.
            if (!fresh && _mm512_cmpneq_epi32_mask(_mm512_loadu_si512(sixteen), usual) != 0) {
                for (int k = 0; k < 16; ++k) sixteen[k] = painted.after(counts[16 * h + k], sixteen[k]);
                continue;
            }
            _mm512_storeu_si512(sixteen, got);
        }
    }
    // At most 63 pixels are left, and they start from the count reached so far.
    return i < count ? counted_avx2(b, steps + i, px + i, count - i, whole, fresh) : whole;
}

using Row = uint8_t (*)(const CountedBlend&, uint8_t*, uint32_t*, int, uint8_t, bool);
// Lanes without a form of their own here end at the plain loop.
Row row_in(ByteLanes lanes) {
    switch (lanes) {
    case ByteLanes::avx512: return counted_avx512;
    case ByteLanes::avx2: return counted_avx2;
    case ByteLanes::sse2:
    case ByteLanes::plain: break;
    }
    return counted_row_plain;
}

}  // namespace

uint8_t counted_row_plain(const CountedBlend& b, uint8_t* steps, uint32_t* px, int count, uint8_t whole,
                          bool fresh) {
    Painted painted(b);
    for (int i = 0; i < count; ++i) {
        // The cast wraps the sum to a byte: 2 plus a step of 255 is 257, kept as 1.
        whole = static_cast<uint8_t>(whole + steps[i]);
        steps[i] = 0;
        px[i] = fresh ? b.usual_after[whole] : painted.after(whole, px[i]);
    }
    return whole;
}

// The lanes are asked for on every call, so a change through byte_lanes_use holds from the next
// stretch.
uint8_t counted_row(const CountedBlend& b, uint8_t* steps, uint32_t* px, int count, uint8_t whole, bool fresh) {
    return row_in(byte_lanes())(b, steps, px, count, whole, fresh);
}

}  // namespace gm
