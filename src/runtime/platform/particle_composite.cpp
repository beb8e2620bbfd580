#include "runtime/platform/particle_composite.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <deque>
#include <unordered_map>
#include <vector>

#include "runtime/platform/held_target.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/worker_pool.h"

namespace gm {

namespace {

constexpr int mask_size = particle_mask_size;

// SDL's linear stretch along one axis: 16.16 fixed point, the first target pixel's centre
// mapped as SDL rounds it, and the pixels mapped before the first source pixel or past the
// last but one (the pads) held at the edge.
struct Axis {
    int start = 0, step = 0, left_pad = 0, right_pad = 0;
};

Axis axis_for(int source, int target) {
    Axis a;
    a.step = static_cast<int>((static_cast<uint32_t>(source) << 16) / static_cast<uint32_t>(target));
    a.start = static_cast<int>((int64_t{a.step} * 0x8000 + 0x8000) >> 16) - 0x8000;
    int fp = a.start;
    for (int i = 0; i < target; ++i, fp += a.step) {
        if (fp < 0) ++a.left_pad;
        else if (static_cast<int>(static_cast<uint32_t>(fp) >> 16) > source - 2) ++a.right_pad;
    }
    return a;
}

int whole(int fp) { return static_cast<int>(static_cast<uint32_t>(fp) >> 16); }
int fraction(int fp) { return static_cast<int>(static_cast<uint32_t>(fp >> 9) & 127); }   // 7 bits

// A shape's coverage stretched to w by h target pixels as SDL's SSE2 stretch does it (the
// one it takes on x86-64): 7-bit weights, the vertical blend kept whole, the horizontal one
// on top of it, then shifted down by 14 bits. Per row, the columns that cover anything.
// Bytes past the last row, so that vector lanes may read a whole lane's width from any pixel.
constexpr size_t coverage_pad = 16;

// A faded or dark particle's faint coverage changes no pixel (see least_coverage), so per row
// the columns are kept that reach each of these levels of coverage, 1, 2, 4 .. 128: a
// particle is combined over those of the highest level at or below its least coverage.
constexpr int levels = 8;
struct Columns {
    int first, last;   // [first, last); empty when first >= last
};

struct Stretched {
    const uint8_t* mask = nullptr;
    int w = 0, h = 0;
    std::vector<uint8_t> coverage;
    std::vector<std::array<Columns, levels>> columns;   // per row, per level
};

int level_of(int coverage) { return std::bit_width(static_cast<unsigned>(coverage)) - 1; }

void stretch(Stretched& s) {
    const Axis ax = axis_for(mask_size, s.w), ay = axis_for(mask_size, s.h);
    s.coverage.assign(static_cast<size_t>(s.w) * s.h + coverage_pad, 0);
    std::array<Columns, levels> none;
    none.fill({s.w, 0});
    s.columns.assign(s.h, none);
    int fp_h = ay.start;
    for (int i = 0; i < s.h; ++i, fp_h += ay.step) {
        const bool padded = i < ay.left_pad || i > s.h - 1 - ay.right_pad;
        const int row = padded ? (i < ay.left_pad ? 0 : mask_size - 1) : whole(fp_h);
        const int fh = padded ? 0 : fraction(fp_h);
        const uint8_t* top = s.mask + row * mask_size;
        const uint8_t* bottom = padded ? top : top + mask_size;
        const auto vertical = [&](int x) { return top[x] * (128 - fh) + bottom[x] * fh; };
        uint8_t* out = s.coverage.data() + static_cast<size_t>(i) * s.w;
        int j = 0;
        for (; j < ax.left_pad; ++j) out[j] = static_cast<uint8_t>((vertical(0) * 128) >> 14);
        int fp_w = ax.start + ax.left_pad * ax.step;
        for (; j < s.w - ax.right_pad; ++j, fp_w += ax.step) {
            const int x = whole(fp_w), fw = fraction(fp_w);
            out[j] = static_cast<uint8_t>((vertical(x) * (128 - fw) + vertical(x + 1) * fw) >> 14);
        }
        for (; j < s.w; ++j) out[j] = static_cast<uint8_t>((vertical(mask_size - 1) * 128) >> 14);
        for (j = 0; j < s.w; ++j) {
            if (out[j] == 0) continue;
            for (int k = 0; k <= level_of(out[j]); ++k) {
                Columns& c = s.columns[i][k];
                c.first = std::min(c.first, j);
                c.last = j + 1;
            }
        }
    }
}

// Particles of one stream share a size, so their stretched coverage is made once. Kept in a
// deque, which leaves those already made in place while a run adds more.
constexpr size_t stretched_kept = 32;
std::deque<Stretched> stretched_masks;

const Stretched& stretched(const uint8_t* mask, int w, int h) {
    for (const Stretched& s : stretched_masks)
        if (s.mask == mask && s.w == w && s.h == h) return s;
    Stretched& s = stretched_masks.emplace_back();
    s.mask = mask;
    s.w = w;
    s.h = h;
    stretch(s);
    return s;
}

// SDL's blitter modulates the texel (white, of alpha `coverage`) by the colour, then
// premultiplies by the modulated alpha, truncating each product divided by 255.
struct Source {
    int r, g, b, a;
};
Source modulated(SDL_Color c, int coverage) {
    const int a = coverage * c.a / 255;
    if (a == 255) return {c.r, c.g, c.b, a};
    return {c.r * a / 255, c.g * a / 255, c.b * a / 255, a};
}

// Additive: what each coverage adds to a pixel is red, green and blue packed as in ARGB8888
// with nothing for alpha (SDL's additive blit leaves the target's alpha as it is, and a
// target without alpha is held with its alpha at 255, which adding nothing keeps). The vector
// lanes compute it in 16-bit lanes: every product of two bytes fits, and
// (x + 1 + (x >> 8)) >> 8 is x / 255 cut down, exactly, for every such x. So the alpha is
// coverage * alpha / 255 and each channel channel * alpha / 255, as modulated() has them.
__m128i div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Eight pixels' coverage onto eight pixels, with saturating byte adds.
void add_eight(uint32_t* row, const uint8_t* cov, SDL_Color c) {
    const __m128i coverage =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cov)), _mm_setzero_si128());
    const __m128i a = div255(_mm_mullo_epi16(coverage, _mm_set1_epi16(c.a)));
    const __m128i r = div255(_mm_mullo_epi16(a, _mm_set1_epi16(c.r)));
    const __m128i bg = _mm_or_si128(div255(_mm_mullo_epi16(a, _mm_set1_epi16(c.b))),
                                    _mm_slli_epi16(div255(_mm_mullo_epi16(a, _mm_set1_epi16(c.g))), 8));
    __m128i* p = reinterpret_cast<__m128i*>(row);
    _mm_storeu_si128(p, _mm_adds_epu8(_mm_loadu_si128(p), _mm_unpacklo_epi16(bg, r)));
    _mm_storeu_si128(p + 1, _mm_adds_epu8(_mm_loadu_si128(p + 1), _mm_unpackhi_epi16(bg, r)));
}

int div255(int x) { return (x + 1 + (x >> 8)) >> 8; }

// Eight pixels at a time, the last few one by one.
void add_row_sse2(uint32_t* row, const uint8_t* cov, int i0, int i1, SDL_Color c) {
    int i = i0;
    for (; i + 8 <= i1; i += 8) add_eight(row + i, cov + i, c);
    for (; i < i1; ++i) {
        const int a = div255(cov[i] * c.a);
        const int add = div255(c.r * a) << 16 | div255(c.g * a) << 8 | div255(c.b * a);
        const __m128i sum = _mm_adds_epu8(_mm_cvtsi32_si128(static_cast<int>(row[i])), _mm_cvtsi32_si128(add));
        row[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(sum));
    }
}

__attribute__((target("avx2"))) __m256i div255_avx2(__m256i x) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

// Sixteen pixels at a time where the processor has the wider lanes; the last few the same way
// with the lanes past the row's end masked off, neither read nor written. (A coverage row may
// be read past its end: the coverage is padded for it.)
__attribute__((target("avx2"))) void add_row_avx2(uint32_t* row, const uint8_t* cov, int i0, int i1, SDL_Color c) {
    const __m256i ca = _mm256_set1_epi16(c.a), cr = _mm256_set1_epi16(c.r), cg = _mm256_set1_epi16(c.g),
                  cb = _mm256_set1_epi16(c.b);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    for (int i = i0; i < i1; i += 16) {
        const __m256i coverage = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cov + i)));
        const __m256i a = div255_avx2(_mm256_mullo_epi16(coverage, ca));
        const __m256i r = div255_avx2(_mm256_mullo_epi16(a, cr));
        const __m256i bg = _mm256_or_si256(div255_avx2(_mm256_mullo_epi16(a, cb)),
                                           _mm256_slli_epi16(div255_avx2(_mm256_mullo_epi16(a, cg)), 8));
        // Unpacking works within each half: pixels 0-3 and 8-11, then 4-7 and 12-15.
        const __m256i low = _mm256_unpacklo_epi16(bg, r), high = _mm256_unpackhi_epi16(bg, r);
        const __m256i adds[2] = {_mm256_permute2x128_si256(low, high, 0x20), _mm256_permute2x128_si256(low, high, 0x31)};
        for (int half = 0; half < 2; ++half) {
            int* p = reinterpret_cast<int*>(row + i + half * 8);
            const int left = i1 - i - half * 8;
            if (left >= 8) {
                __m256i* q = reinterpret_cast<__m256i*>(p);
                _mm256_storeu_si256(q, _mm256_adds_epu8(_mm256_loadu_si256(q), adds[half]));
            } else if (left > 0) {
                const __m256i in_row = _mm256_cmpgt_epi32(_mm256_set1_epi32(left), lanes);
                const __m256i sum = _mm256_adds_epu8(_mm256_maskload_epi32(p, in_row), adds[half]);
                _mm256_maskstore_epi32(p, in_row, sum);
            }
        }
    }
}

using AddRow = void (*)(uint32_t*, const uint8_t*, int, int, SDL_Color);
const AddRow add_row = __builtin_cpu_supports("avx2") ? add_row_avx2 : add_row_sse2;

// Normal blending as SDL's blitter does it on premultiplied source channels. Over a target
// without alpha, held at 255, the alpha comes out 255 again.
uint32_t over(uint32_t d, const Source& s) {
    const int keep = 255 - s.a;
    const int r = s.r + keep * static_cast<int>((d >> 16) & 0xFF) / 255;
    const int g = s.g + keep * static_cast<int>((d >> 8) & 0xFF) / 255;
    const int b = s.b + keep * static_cast<int>(d & 0xFF) / 255;
    const int a = s.a + keep * static_cast<int>(d >> 24) / 255;
    return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
           static_cast<uint32_t>(b);
}

void blend_row(uint32_t* row, const uint8_t* cov, int i0, int i1, const std::array<Source, 256>& sources) {
    for (int i = i0; i < i1; ++i)
        if (cov[i]) row[i] = over(row[i], sources[cov[i]]);
}


// The least coverage whose combine changes a pixel: below it the modulated alpha, or added to
// that every channel, comes out zero, and adding zero or blending with no alpha leaves every
// pixel as it was. 256 when no coverage does.
int least_coverage(SDL_Color c, bool additive) {
    for (int coverage = 1; coverage < 256; ++coverage) {
        const Source s = modulated(c, coverage);
        if (s.a > 0 && (!additive || s.r > 0 || s.g > 0 || s.b > 0)) return coverage;
    }
    return 256;
}

// A particle of the run: its stretched coverage, the part of it on the target, its entry in
// the tables (particles of one colour, alpha and blend share one) and the level of coverage
// whose columns it is combined over.
struct Placed {
    const Stretched* stretched;
    ParticleRect rect;
    SDL_Rect clip;
    bool additive;
    size_t table;
    int level;
};

struct Tables {
    std::vector<SDL_Color> adds;
    std::vector<std::array<Source, 256>> sources;
    std::unordered_map<uint64_t, size_t> by_colour;   // colour, alpha and blend packed, to its table

    void clear() {
        adds.clear();
        sources.clear();
        by_colour.clear();
    }

    // The entry of colour c, made once per run: additive ones need the colour alone, normal
    // ones a table of what each coverage gives.
    size_t for_colour(SDL_Color c, bool additive) {
        const size_t made = additive ? adds.size() : sources.size();
        const uint64_t key = uint64_t{additive} << 32 | uint32_t{c.r} << 24 | uint32_t{c.g} << 16 |
                             uint32_t{c.b} << 8 | c.a;
        const auto [at, fresh] = by_colour.try_emplace(key, made);
        if (!fresh) return at->second;
        if (additive) {
            adds.push_back(c);
        } else {
            std::array<Source, 256>& table = sources.emplace_back();
            for (int cov = 0; cov < 256; ++cov) table[cov] = modulated(c, cov);
        }
        return made;
    }
};

// Rows [y0, y1) of one particle onto the held pixels.
void composite_rows(const Placed& placed, int y0, int y1, const Tables& tables, const HeldPixels& held) {
    const Stretched& s = *placed.stretched;
    const ParticleRect& p = placed.rect;
    const SDL_Rect& clip = placed.clip;
    for (int y = y0; y < y1; ++y) {
        const int j = y - p.y;
        const Columns& columns = s.columns[j][placed.level];
        const int i0 = std::max(columns.first, clip.x - p.x);
        const int i1 = std::min(columns.last, clip.x + clip.w - p.x);
        if (i0 >= i1) continue;
        const uint8_t* cov = s.coverage.data() + static_cast<size_t>(j) * s.w;
        uint32_t* row = held.pixels + static_cast<size_t>(y) * held.width + p.x;
        if (placed.additive) add_row(row, cov, i0, i1, tables.adds[placed.table]);
        else blend_row(row, cov, i0, i1, tables.sources[placed.table]);
    }
}

// The area goes in bands of this many rows, small enough to stay in the first-level cache
// while every particle over the band is combined with it.
constexpr int band_rows = 8;
// Below this many pixels the run is combined on the calling thread alone. Pool threads cost
// some microseconds to wake, and on a busy machine a woken thread can wait its turn; a run
// of fewer pixels than about the player's own stream over half the view is done sooner alone.
constexpr int64_t spread_from = 1'000'000;

// Particles drawn one system after another into the same held pixels wait, and are combined
// together in one pass when anything else draws or the pixels go back.
struct Run {
    HeldPixels held;
    std::vector<Placed> placed;
    Tables tables;
    SDL_Rect area{0, 0, 0, 0};
    int64_t covered = 0;   // the particles' pixels on the target, overlaps counted again

    void clear() {
        placed.clear();
        tables.clear();
        area = {0, 0, 0, 0};
        covered = 0;
    }

    // Every particle in order over each band: each pixel sees them in their order, whichever
    // thread combines its band.
    void finish() {
        if (placed.empty()) return;
        for_row_bands(
            area.h, band_rows,
            [&](int first, int end) {
                const int top = area.y + first, bottom = area.y + end;
                for (const Placed& p : placed) {
                    const int y0 = std::max(top, p.clip.y), y1 = std::min(bottom, p.clip.y + p.clip.h);
                    if (y0 < y1) composite_rows(p, y0, y1, tables, held);
                }
            },
            covered >= spread_from);
        held_target_changed(area);
        clear();
    }
};
Run run;

void finish_run() { run.finish(); }

}  // namespace

bool composite_matches_sdl(SDL_Color colour, bool additive) {
    return additive || colour.r != 255 || colour.g != 255 || colour.b != 255 || colour.a != 255;
}

bool composite_particles(const uint8_t* mask, std::span<const ParticleRect> particles, bool additive) {
    if (!sdl_context().renderer) return false;
    const DrawTarget& target = target_current();
    Uint32 format = 0;
    if (!target.texture || SDL_QueryTexture(target.texture, &format, nullptr, nullptr, nullptr) != 0 ||
        (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888))
        return false;
    held_target_set_finisher(finish_run);
    // What lands on the target, and where; made before the pixels are taken, which may finish
    // a run held for another target.
    const SDL_Rect whole_target{0, 0, target.width, target.height};
    static std::vector<ParticleRect> landing;
    static std::vector<SDL_Rect> clips;
    landing.clear();
    clips.clear();
    SDL_Rect area{0, 0, 0, 0};
    for (const ParticleRect& p : particles) {
        SDL_Rect clip;
        const SDL_Rect r{p.x, p.y, p.w, p.h};
        if (least_coverage(p.colour, additive) > 255 || !SDL_IntersectRect(&r, &whole_target, &clip))
            continue;   // changes nothing
        landing.push_back(p);
        clips.push_back(clip);
        if (area.w == 0) area = clip;
        else SDL_UnionRect(&area, &clip, &area);
    }
    if (area.w == 0) return true;   // nothing lands on the target
    const HeldPixels held = held_target_pixels(area);
    if (!held.pixels) return false;
    if (run.placed.empty() && stretched_masks.size() > stretched_kept) stretched_masks.clear();
    run.held = held;
    for (size_t k = 0; k < landing.size(); ++k) {
        const ParticleRect& p = landing[k];
        const int least = least_coverage(p.colour, additive);
        run.placed.push_back({&stretched(mask, p.w, p.h), p, clips[k], additive,
                              run.tables.for_colour(p.colour, additive), level_of(least)});
        run.covered += int64_t{clips[k].w} * clips[k].h;
    }
    if (run.area.w == 0) run.area = area;
    else SDL_UnionRect(&run.area, &area, &run.area);
    return true;
}

void composite_release() {
    run.clear();
    stretched_masks.clear();
}

}  // namespace gm
