#include "runtime/platform/weighted_bytes.h"

#include "runtime/platform/byte_lanes.h"

#include <immintrin.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace gm {

namespace {

constexpr std::uint32_t half = 1u << 15;   // rounds to nearest

void weigh_plain(std::span<const WeightedSource> sources, Uint8* out, size_t begin, size_t count) {
    for (size_t i = begin; i < count; ++i) {
        std::uint32_t sum = half;
        for (const WeightedSource& s : sources) sum += static_cast<std::uint32_t>(s.bytes[i] * s.weight);
        out[i] = static_cast<Uint8>(sum >> 16);
    }
}

// Sources go in twos: the bytes of the two side by side as 16-bit pairs, so that one
// multiply-add gives both their products summed in 32 bits. An odd last one pairs with itself
// at weight 0.
struct SourcePair {
    const Uint8* a;
    const Uint8* b;
    int weights;   // a's in the low 16 bits, b's in the high
};

struct SourcePairs {
    std::array<SourcePair, (weighed_sources_at_most + 1) / 2> pairs;
    size_t count = 0;
    // The weights sum to one: where every source holds the same bytes, the sum gives them back
    // exactly ((32768 + 65536 b) >> 16 is b), so a block read alike from all is copied.
    bool whole = false;
};

SourcePairs pairs_of(std::span<const WeightedSource> sources) {
    SourcePairs p;
    int total = 0;
    for (const WeightedSource& s : sources) total += s.weight;
    p.whole = total == 1 << 16 && !sources.empty();
    for (size_t k = 0; k < sources.size(); k += 2) {
        const WeightedSource& a = sources[k];
        const WeightedSource& b = k + 1 < sources.size() ? sources[k + 1] : WeightedSource{a.bytes, 0};
        p.pairs[p.count++] = {a.bytes, b.bytes,
                              static_cast<int>(static_cast<std::uint32_t>(b.weight) << 16 |
                                               static_cast<std::uint32_t>(a.weight))};
    }
    return p;
}

// Four bytes at a time for what the wide lanes leave over (the texels at the ends of a row),
// summed as the wide lanes sum them; the last bytes, if any, go to the plain loop.
size_t weigh_fours_sse2(const SourcePairs& p, Uint8* out, size_t i, size_t count) {
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        __m128i sum = _mm_set1_epi32(half);
        for (size_t k = 0; k < p.count; ++k) {
            const SourcePair& pair = p.pairs[k];
            std::int32_t a = 0, b = 0;
            std::memcpy(&a, pair.a + i, 4);
            std::memcpy(&b, pair.b + i, 4);
            const __m128i ab = _mm_unpacklo_epi8(_mm_cvtsi32_si128(a), _mm_cvtsi32_si128(b));
            sum = _mm_add_epi32(sum, _mm_madd_epi16(_mm_unpacklo_epi8(ab, zero), _mm_set1_epi32(pair.weights)));
        }
        const std::int32_t bytes =
            _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(_mm_srli_epi32(sum, 16), zero), zero));
        std::memcpy(out + i, &bytes, 4);
    }
    return i;
}

void weigh_sse2(std::span<const WeightedSource> sources, Uint8* out, size_t count) {
    const SourcePairs p = pairs_of(sources);
    const __m128i zero = _mm_setzero_si128();
    size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        if (p.whole) {
            const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.pairs[0].a + i));
            __m128i same = _mm_set1_epi8(-1);
            for (size_t k = 0; k < p.count; ++k) {
                same = _mm_and_si128(same, _mm_cmpeq_epi8(first, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.pairs[k].a + i))));
                same = _mm_and_si128(same, _mm_cmpeq_epi8(first, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.pairs[k].b + i))));
            }
            if (_mm_movemask_epi8(same) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), first);
                continue;
            }
        }
        __m128i sum[4];
        for (__m128i& s : sum) s = _mm_set1_epi32(half);
        for (size_t k = 0; k < p.count; ++k) {
            const SourcePair& pair = p.pairs[k];
            const __m128i w = _mm_set1_epi32(pair.weights);
            const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pair.a + i));
            const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pair.b + i));
            const __m128i low = _mm_unpacklo_epi8(va, vb), high = _mm_unpackhi_epi8(va, vb);
            sum[0] = _mm_add_epi32(sum[0], _mm_madd_epi16(_mm_unpacklo_epi8(low, zero), w));
            sum[1] = _mm_add_epi32(sum[1], _mm_madd_epi16(_mm_unpackhi_epi8(low, zero), w));
            sum[2] = _mm_add_epi32(sum[2], _mm_madd_epi16(_mm_unpacklo_epi8(high, zero), w));
            sum[3] = _mm_add_epi32(sum[3], _mm_madd_epi16(_mm_unpackhi_epi8(high, zero), w));
        }
        // Each sum's top half holds its byte: the 32-bit sums shrink to 16 bits and then to 8.
        const __m128i first = _mm_packs_epi32(_mm_srli_epi32(sum[0], 16), _mm_srli_epi32(sum[1], 16));
        const __m128i second = _mm_packs_epi32(_mm_srli_epi32(sum[2], 16), _mm_srli_epi32(sum[3], 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(first, second));
    }
    weigh_plain(sources, out, weigh_fours_sse2(p, out, i, count), count);
}

// 32 bytes at a time from byte i on; returns where it stopped.
__attribute__((target("avx2"))) size_t weigh_32s_avx2(const SourcePairs& p, Uint8* out, size_t i, size_t count) {
    const __m256i zero = _mm256_setzero_si256();
    for (; i + 32 <= count; i += 32) {
        // The first and last sources lie farthest apart: where they differ, as they mostly do
        // outside a flat stretch, the rest are not compared.
        if (p.whole && _mm256_movemask_epi8(_mm256_cmpeq_epi8(
                           _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p.pairs[0].a + i)),
                           _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p.pairs[p.count - 1].a + i)))) == -1) {
            const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p.pairs[0].a + i));
            __m256i differ = zero;
            for (size_t k = 0; k < p.count; ++k) {
                differ = _mm256_or_si256(differ, _mm256_xor_si256(first, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p.pairs[k].a + i))));
                differ = _mm256_or_si256(differ, _mm256_xor_si256(first, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p.pairs[k].b + i))));
            }
            if (_mm256_testz_si256(differ, differ)) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), first);
                continue;
            }
        }
        __m256i sum[4];
        for (__m256i& s : sum) s = _mm256_set1_epi32(half);
        for (size_t k = 0; k < p.count; ++k) {
            const SourcePair& pair = p.pairs[k];
            const __m256i w = _mm256_set1_epi32(pair.weights);
            const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pair.a + i));
            const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pair.b + i));
            const __m256i low = _mm256_unpacklo_epi8(va, vb), high = _mm256_unpackhi_epi8(va, vb);
            sum[0] = _mm256_add_epi32(sum[0], _mm256_madd_epi16(_mm256_unpacklo_epi8(low, zero), w));
            sum[1] = _mm256_add_epi32(sum[1], _mm256_madd_epi16(_mm256_unpackhi_epi8(low, zero), w));
            sum[2] = _mm256_add_epi32(sum[2], _mm256_madd_epi16(_mm256_unpacklo_epi8(high, zero), w));
            sum[3] = _mm256_add_epi32(sum[3], _mm256_madd_epi16(_mm256_unpackhi_epi8(high, zero), w));
        }
        // Unpacking and packing both work within each 16-byte half, so the bytes come back in order.
        const __m256i first = _mm256_packs_epi32(_mm256_srli_epi32(sum[0], 16), _mm256_srli_epi32(sum[1], 16));
        const __m256i second = _mm256_packs_epi32(_mm256_srli_epi32(sum[2], 16), _mm256_srli_epi32(sum[3], 16));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(first, second));
    }
    return i;
}

void weigh_avx2(std::span<const WeightedSource> sources, Uint8* out, size_t count) {
    const SourcePairs p = pairs_of(sources);
    weigh_plain(sources, out, weigh_fours_sse2(p, out, weigh_32s_avx2(p, out, 0, count), count), count);
}

// 64 bytes at a time from byte i on, for N pairs of sources: the pairs' weights and the four
// sums stay in registers. The loops over the pairs are unrolled: rolled, g++ 12 keeps the
// sources' addresses and weights in memory and reloads them for every block. Returns where it
// stopped.
template <size_t N>
__attribute__((target("avx512f,avx512bw,avx512vnni"))) size_t weigh_64s_avx512(const SourcePairs& p, Uint8* out,
                                                                                size_t i, size_t count) {
    const __m512i zero = _mm512_setzero_si512();
    __m512i w[N];
    std::array<const Uint8*, N> a, b;
    for (size_t k = 0; k < N; ++k) {
        w[k] = _mm512_set1_epi32(p.pairs[k].weights);
        a[k] = p.pairs[k].a;
        b[k] = p.pairs[k].b;
    }
    for (; i + 64 <= count; i += 64) {
        // The first and last sources lie farthest apart: where they differ, as they mostly do
        // outside a flat stretch, the rest are not compared.
        if (p.whole && _mm512_cmpneq_epi64_mask(_mm512_loadu_si512(a[0] + i), _mm512_loadu_si512(a[N - 1] + i)) == 0) {
            const __m512i first = _mm512_loadu_si512(a[0] + i);
            __m512i differ = zero;
            _Pragma("GCC unroll 16") for (size_t k = 0; k < N; ++k) {   // differ |= first ^ each source
                differ = _mm512_ternarylogic_epi64(differ, first, _mm512_loadu_si512(a[k] + i), 0xF6);
                differ = _mm512_ternarylogic_epi64(differ, first, _mm512_loadu_si512(b[k] + i), 0xF6);
            }
            if (_mm512_test_epi64_mask(differ, differ) == 0) {
                _mm512_storeu_si512(out + i, first);
                continue;
            }
        }
        __m512i s0 = _mm512_set1_epi32(half), s1 = s0, s2 = s0, s3 = s0;
        _Pragma("GCC unroll 16") for (size_t k = 0; k < N; ++k) {
            const __m512i va = _mm512_loadu_si512(a[k] + i);
            const __m512i vb = _mm512_loadu_si512(b[k] + i);
            const __m512i low = _mm512_unpacklo_epi8(va, vb), high = _mm512_unpackhi_epi8(va, vb);
            s0 = _mm512_dpwssd_epi32(s0, _mm512_unpacklo_epi8(low, zero), w[k]);
            s1 = _mm512_dpwssd_epi32(s1, _mm512_unpackhi_epi8(low, zero), w[k]);
            s2 = _mm512_dpwssd_epi32(s2, _mm512_unpacklo_epi8(high, zero), w[k]);
            s3 = _mm512_dpwssd_epi32(s3, _mm512_unpackhi_epi8(high, zero), w[k]);
        }
        // Unpacking and packing both work within each 16-byte quarter, so the bytes come back in
        // order. (Shifts under a full mask: g++ 12 warns of the unmasked form's undefined fill.)
        const __m512i first = _mm512_packs_epi32(_mm512_maskz_srli_epi32(0xFFFF, s0, 16),
                                                 _mm512_maskz_srli_epi32(0xFFFF, s1, 16));
        const __m512i second = _mm512_packs_epi32(_mm512_maskz_srli_epi32(0xFFFF, s2, 16),
                                                  _mm512_maskz_srli_epi32(0xFFFF, s3, 16));
        _mm512_storeu_si512(out + i, _mm512_packus_epi16(first, second));
    }
    return i;
}

template <size_t... N>
size_t weigh_64s_avx512_of(const SourcePairs& p, Uint8* out, size_t count, std::index_sequence<N...>) {
    size_t i = 0;
    ((p.count == N + 1 ? (i = weigh_64s_avx512<N + 1>(p, out, 0, count), true) : false) || ...);
    return i;
}

// The 32-byte form widened to 64, each multiply-add folded into its sum.
void weigh_avx512(std::span<const WeightedSource> sources, Uint8* out, size_t count) {
    const SourcePairs p = pairs_of(sources);
    const size_t i = weigh_64s_avx512_of(p, out, count, std::make_index_sequence<std::tuple_size_v<decltype(p.pairs)>>{});
    weigh_plain(sources, out, weigh_fours_sse2(p, out, weigh_32s_avx2(p, out, i, count), count), count);
}

}  // namespace

void weigh_bytes(std::span<const WeightedSource> sources, Uint8* out, size_t count) {
    switch (sources.size() <= weighed_sources_at_most ? byte_lanes() : ByteLanes::plain) {
    case ByteLanes::avx512: weigh_avx512(sources, out, count); break;
    case ByteLanes::avx2: weigh_avx2(sources, out, count); break;
    case ByteLanes::sse2: weigh_sse2(sources, out, count); break;
    case ByteLanes::plain: weigh_plain(sources, out, 0, count); break;
    }
}

}  // namespace gm
