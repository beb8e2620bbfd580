#include "runtime/platform/particle_sums.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>

namespace gm {

namespace {

// x / 255 cut down, exactly, for every x of 16 bits.
constexpr int div255(int x) { return static_cast<int>((static_cast<uint32_t>(x) * 0x8081u) >> 23); }

bool has_avx512() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi");
}

ParticleLanes widest() {
    if (has_avx512()) return ParticleLanes::avx512;
    return __builtin_cpu_supports("avx2") ? ParticleLanes::avx2 : ParticleLanes::plain;
}

ParticleLanes lanes_in_use = widest();

// The rows' columns that add anything, one row after another: each row's sums and coverage at
// the first of them, and how many.
class Spans {
public:
    explicit Spans(const SumRows& rows) : rows_(rows) {}

    bool next(SumRow& sums, const uint8_t*& cov, int& n) {
        while (r_ < rows_.rows) {
            const int r = r_++;
            const int i0 = std::max(rows_.columns[r].first, rows_.from);
            const int i1 = std::min(rows_.columns[r].last, rows_.to);
            if (i0 >= i1) continue;
            uint8_t* red = rows_.sums + r * rows_.row_stride + (rows_.x + i0);
            sums = {red, red + rows_.plane, red + 2 * rows_.plane};
            cov = rows_.cov + r * rows_.cov_stride + i0;
            n = i1 - i0;
            return true;
        }
        return false;
    }

private:
    const SumRows rows_;
    int r_ = 0;
};

void sum_plain(const SumRows& rows, const Amounts& am) {
    const auto add = [](uint8_t& sum, int amount) { sum = static_cast<uint8_t>(std::min(255, sum + amount)); };
    SumRow s;
    const uint8_t* cov;
    int n;
    for (Spans spans(rows); spans.next(s, cov, n);)
        for (int i = 0; i < n; ++i) {
            add(s.red[i], am.red[cov[i]]);
            add(s.green[i], am.green[cov[i]]);
            add(s.blue[i], am.blue[cov[i]]);
        }
}

// Ones for the lanes of a row's last few pixels, zeros past them: 32 bytes from
// tail_mask + 32 - left keep `left` lanes.
alignas(64) constexpr uint8_t tail_mask[64] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

__attribute__((target("avx2"))) __m256i div255_avx2(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// 32 pixels at a time, the amounts worked out in 16-bit lanes, where every product of two
// bytes fits. Past the row's end the coverage reads as zero, which adds nothing. (A coverage
// row may be read past its end: the coverage is padded for it.)
__attribute__((target("avx2"))) void sum_avx2(const SumRows& rows, const Amounts& am) {
    const __m256i ca = _mm256_set1_epi16(am.colour.a);
    const __m256i channel[3] = {_mm256_set1_epi16(am.colour.r), _mm256_set1_epi16(am.colour.g),
                                _mm256_set1_epi16(am.colour.b)};
    const unsigned adding = am.adding;   // read once: the sums' bytes may alias anything
    SumRow s;
    const uint8_t* cov;
    int n;
    for (Spans spans(rows); spans.next(s, cov, n);) {
        uint8_t* const sums[3] = {s.red, s.green, s.blue};
        for (int i = 0; i < n; i += 32) {
            __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cov + i));
            if (n - i < 32)
                c = _mm256_and_si256(c, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tail_mask + 32 - (n - i))));
            const __m256i a_low = div255_avx2(_mm256_mullo_epi16(_mm256_cvtepu8_epi16(_mm256_castsi256_si128(c)), ca));
            const __m256i a_high =
                div255_avx2(_mm256_mullo_epi16(_mm256_cvtepu8_epi16(_mm256_extracti128_si256(c, 1)), ca));
            for (int k = 0; k < 3; ++k) {
                if (!(adding >> k & 1)) continue;
                const __m256i low = div255_avx2(_mm256_mullo_epi16(a_low, channel[k]));
                const __m256i high = div255_avx2(_mm256_mullo_epi16(a_high, channel[k]));
                // Packing works within each half: back in order by the quarters 0, 2, 1, 3.
                const __m256i amount = _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xD8);
                __m256i* p = reinterpret_cast<__m256i*>(sums[k] + i);
                _mm256_storeu_si256(p, _mm256_adds_epu8(_mm256_loadu_si256(p), amount));
            }
        }
    }
}

// A channel's amounts for 64 coverages added to 64 sums, those of the lanes in_row alone,
// looked up in its table of 256 held in four registers, q0 .. q3: a lookup of 128 when no
// coverage reaches 128 (`high` empty), as most of a soft shape does, else two and the
// coverage's top bit choosing between them.
__attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline)) inline void add_channel(
    uint8_t* sums, __mmask64 in_row, __m512i cov, __mmask64 high, __m512i q0, __m512i q1, __m512i q2, __m512i q3) {
    __m512i amount = _mm512_permutex2var_epi8(q0, cov, q1);
    if (high) amount = _mm512_mask_blend_epi8(high, amount, _mm512_permutex2var_epi8(q2, cov, q3));
    _mm512_mask_storeu_epi8(sums, in_row, _mm512_adds_epu8(_mm512_maskz_loadu_epi8(in_row, sums), amount));
}

__attribute__((target("avx512f"), always_inline)) inline __m512i quarter(const std::array<uint8_t, 256>& t, int q) {
    return _mm512_load_si512(t.data() + 64 * q);
}

// 64 pixels at a time, each channel that adds anything its amounts looked up in its table;
// past a row's end nothing is read or written.
__attribute__((target("avx512f,avx512bw,avx512vbmi,bmi2"))) void sum_avx512(const SumRows& rows, const Amounts& am) {
    const __m512i r0 = quarter(am.red, 0), r1 = quarter(am.red, 1), r2 = quarter(am.red, 2);
    const __m512i r3 = quarter(am.red, 3);
    const __m512i g0 = quarter(am.green, 0), g1 = quarter(am.green, 1), g2 = quarter(am.green, 2);
    const __m512i g3 = quarter(am.green, 3);
    const __m512i b0 = quarter(am.blue, 0), b1 = quarter(am.blue, 1), b2 = quarter(am.blue, 2);
    const __m512i b3 = quarter(am.blue, 3);
    const unsigned adding = am.adding;   // read once: the sums' bytes may alias anything
    SumRow s;
    const uint8_t* cov;
    int n;
    for (Spans spans(rows); spans.next(s, cov, n);) {
        for (int i = 0; i < n; i += 64) {
            const unsigned left = static_cast<unsigned>(std::clamp(n - i, 0, 64));
            const __mmask64 in_row = _bzhi_u64(~uint64_t{0}, left);
            const __m512i c = _mm512_maskz_loadu_epi8(in_row, cov + i);
            const __mmask64 high = _mm512_movepi8_mask(c);
            if (adding & 1) add_channel(s.red + i, in_row, c, high, r0, r1, r2, r3);
            if (adding & 2) add_channel(s.green + i, in_row, c, high, g0, g1, g2, g3);
            if (adding & 4) add_channel(s.blue + i, in_row, c, high, b0, b1, b2, b3);
        }
    }
}

void add_plain(uint32_t* pixels, const SumRow& s, int i, int n) {
    for (; i < n; ++i) {
        const uint32_t add = uint32_t{s.red[i]} << 16 | uint32_t{s.green[i]} << 8 | s.blue[i];
        pixels[i] = static_cast<uint32_t>(
            _mm_cvtsi128_si32(_mm_adds_epu8(_mm_cvtsi32_si128(static_cast<int>(pixels[i])),
                                            _mm_cvtsi32_si128(static_cast<int>(add)))));
    }
}

// Eight sums of one channel, one to a 32-bit lane.
__attribute__((target("avx2"))) __m256i widened(const uint8_t* bytes) {
    return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes)));
}

// Eight pixels at a time, the last few one by one: the pixels past the row may be another
// thread's.
__attribute__((target("avx2"))) void add_avx2(uint32_t* pixels, const SumRow& s, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i add = _mm256_or_si256(
            _mm256_or_si256(_mm256_slli_epi32(widened(s.red + i), 16), _mm256_slli_epi32(widened(s.green + i), 8)),
            widened(s.blue + i));
        __m256i* p = reinterpret_cast<__m256i*>(pixels + i);
        _mm256_storeu_si256(p, _mm256_adds_epu8(_mm256_loadu_si256(p), add));
    }
    add_plain(pixels, s, i, n);
}

__attribute__((target("avx512f,avx512bw"))) __m512i div255_avx512(__m512i x) {
    return _mm512_srli_epi16(_mm512_mulhi_epu16(x, _mm512_set1_epi16(static_cast<short>(0x8081))), 7);
}

// The tables 32 coverages at a time, in 16-bit lanes.
__attribute__((target("avx512f,avx512bw"))) void amounts_avx512(SDL_Color c, Amounts& out) {
    const __m512i ca = _mm512_set1_epi16(c.a);
    const __m512i channel[3] = {_mm512_set1_epi16(c.r), _mm512_set1_epi16(c.g), _mm512_set1_epi16(c.b)};
    uint8_t* const tables[3] = {out.red.data(), out.green.data(), out.blue.data()};
    alignas(64) uint16_t first[32];
    for (int i = 0; i < 32; ++i) first[i] = static_cast<uint16_t>(i);
    __m512i cov = _mm512_load_si512(first);
    for (int from = 0; from < 256; from += 32, cov = _mm512_add_epi16(cov, _mm512_set1_epi16(32))) {
        const __m512i a = div255_avx512(_mm512_mullo_epi16(cov, ca));
        for (int k = 0; k < 3; ++k) {
            const __m512i amounts = div255_avx512(_mm512_mullo_epi16(a, channel[k]));
            _mm256_store_si256(reinterpret_cast<__m256i*>(tables[k] + from),
                               _mm512_maskz_cvtepi16_epi8(~__mmask32{0}, amounts));
        }
    }
}

// For the pixels of a quarter of 64 sums, the byte indices of blue, green (from the second
// source) and red in their places, alpha left out.
struct QuarterIndices {
    alignas(64) uint8_t blue_green[4][64];
    alignas(64) uint8_t red[4][64];
};
constexpr QuarterIndices quarter_indices = [] {
    QuarterIndices q{};
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 16; ++i) {
            const int lane = 16 * j + i;
            q.blue_green[j][4 * i] = static_cast<uint8_t>(lane);
            q.blue_green[j][4 * i + 1] = static_cast<uint8_t>(64 + lane);
            q.red[j][4 * i + 2] = static_cast<uint8_t>(lane);
        }
    return q;
}();

// 64 sums of each channel at a time, cleared as they are read, laid into four pixels' lanes
// of 16 by byte permutes; the last few with the lanes past the row's end masked off,
// neither read nor written.
__attribute__((target("avx512f,avx512bw,avx512vbmi,bmi2"))) void add_avx512(uint32_t* pixels, const SumRow& s,
                                                                           int n) {
    const __m512i none = _mm512_setzero_si512();
    for (int i = 0; i < n; i += 64) {
        const __mmask64 in_row = _bzhi_u64(~uint64_t{0}, static_cast<unsigned>(std::min(n - i, 64)));
        const __m512i red = _mm512_maskz_loadu_epi8(in_row, s.red + i);
        const __m512i green = _mm512_maskz_loadu_epi8(in_row, s.green + i);
        const __m512i blue = _mm512_maskz_loadu_epi8(in_row, s.blue + i);
        _mm512_mask_storeu_epi8(s.red + i, in_row, none);
        _mm512_mask_storeu_epi8(s.green + i, in_row, none);
        _mm512_mask_storeu_epi8(s.blue + i, in_row, none);
        for (int j = 0; j < 4; ++j) {
            const auto in = static_cast<__mmask16>(in_row >> (16 * j));
            if (!in) break;
            const __m512i blue_green = _mm512_maskz_permutex2var_epi8(
                0x3333333333333333u, blue, _mm512_load_si512(quarter_indices.blue_green[j]), green);
            const __m512i add = _mm512_mask_permutexvar_epi8(blue_green, 0x4444444444444444u,
                                                             _mm512_load_si512(quarter_indices.red[j]), red);
            uint32_t* p = pixels + i + 16 * j;
            _mm512_mask_storeu_epi32(p, in, _mm512_adds_epu8(_mm512_maskz_loadu_epi32(in, p), add));
        }
    }
}

}  // namespace

ParticleLanes particle_lanes_use(ParticleLanes lanes) {
    const ParticleLanes before = lanes_in_use;
    const ParticleLanes best = widest();
    lanes_in_use = static_cast<int>(lanes) > static_cast<int>(best) ? best : lanes;
    return before;
}

ParticleLanes particle_lanes() { return lanes_in_use; }

void amounts_for(SDL_Color c, Amounts& out) {
    out.colour = c;
    // Full coverage, whose modulated alpha is the colour's own, adds the most.
    out.adding = (div255(c.r * c.a) ? 1u : 0u) | (div255(c.g * c.a) ? 2u : 0u) | (div255(c.b * c.a) ? 4u : 0u);
    switch (lanes_in_use) {
        case ParticleLanes::plain:
            for (int cov = 0; cov < 256; ++cov) {
                const int a = div255(cov * c.a);
                out.red[cov] = static_cast<uint8_t>(div255(c.r * a));
                out.green[cov] = static_cast<uint8_t>(div255(c.g * a));
                out.blue[cov] = static_cast<uint8_t>(div255(c.b * a));
            }
            return;
        case ParticleLanes::avx2: return;   // worked out for each pixel
        case ParticleLanes::avx512: return amounts_avx512(c, out);
    }
}

void sum_rows(const SumRows& rows, const Amounts& amounts) {
    switch (lanes_in_use) {
        case ParticleLanes::plain: return sum_plain(rows, amounts);
        case ParticleLanes::avx2: return sum_avx2(rows, amounts);
        case ParticleLanes::avx512: return sum_avx512(rows, amounts);
    }
}

void add_sums(uint32_t* pixels, const SumRow& sums, int n) {
    if (lanes_in_use == ParticleLanes::avx512) return add_avx512(pixels, sums, n);
    if (lanes_in_use == ParticleLanes::plain) add_plain(pixels, sums, 0, n);
    else add_avx2(pixels, sums, n);
    std::memset(sums.red, 0, static_cast<size_t>(n));
    std::memset(sums.green, 0, static_cast<size_t>(n));
    std::memset(sums.blue, 0, static_cast<size_t>(n));
}

}  // namespace gm
