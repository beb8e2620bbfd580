#include "runtime/platform/particle_composite.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <deque>
#include <unordered_map>
#include <vector>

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

struct Stretched {
    const uint8_t* mask = nullptr;
    int w = 0, h = 0;
    std::vector<uint8_t> coverage;
    std::vector<int> first, last;   // per row, the covered columns [first, last)
};

void stretch(Stretched& s) {
    const Axis ax = axis_for(mask_size, s.w), ay = axis_for(mask_size, s.h);
    s.coverage.assign(static_cast<size_t>(s.w) * s.h + coverage_pad, 0);
    s.first.assign(s.h, s.w);
    s.last.assign(s.h, 0);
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
            s.first[i] = std::min(s.first[i], j);
            s.last[i] = j + 1;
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
// with nothing for alpha (SDL's additive blit leaves the target's alpha as it is). The vector
// lanes compute it in 16-bit lanes: every product of two bytes fits, and
// (x + 1 + (x >> 8)) >> 8 is x / 255 cut down, exactly, for every such x. So the alpha is
// coverage * alpha / 255 and each channel channel * alpha / 255, as modulated() has them.
__m128i div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Eight pixels' coverage onto eight pixels, with saturating byte adds. `keep` masks what stays
// of each sum: SDL's blitter writes no alpha into a target that has none.
void add_eight(uint32_t* row, const uint8_t* cov, SDL_Color c, uint32_t keep) {
    const __m128i coverage =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cov)), _mm_setzero_si128());
    const __m128i a = div255(_mm_mullo_epi16(coverage, _mm_set1_epi16(c.a)));
    const __m128i r = div255(_mm_mullo_epi16(a, _mm_set1_epi16(c.r)));
    const __m128i bg = _mm_or_si128(div255(_mm_mullo_epi16(a, _mm_set1_epi16(c.b))),
                                    _mm_slli_epi16(div255(_mm_mullo_epi16(a, _mm_set1_epi16(c.g))), 8));
    const __m128i kept = _mm_set1_epi32(static_cast<int>(keep));
    __m128i* p = reinterpret_cast<__m128i*>(row);
    _mm_storeu_si128(p, _mm_and_si128(_mm_adds_epu8(_mm_loadu_si128(p), _mm_unpacklo_epi16(bg, r)), kept));
    _mm_storeu_si128(p + 1, _mm_and_si128(_mm_adds_epu8(_mm_loadu_si128(p + 1), _mm_unpackhi_epi16(bg, r)), kept));
}

int div255(int x) { return (x + 1 + (x >> 8)) >> 8; }

// Eight pixels at a time, the last few one by one.
void add_row_sse2(uint32_t* row, const uint8_t* cov, int i0, int i1, SDL_Color c, uint32_t keep) {
    int i = i0;
    for (; i + 8 <= i1; i += 8) add_eight(row + i, cov + i, c, keep);
    for (; i < i1; ++i) {
        const int a = div255(cov[i] * c.a);
        const int add = div255(c.r * a) << 16 | div255(c.g * a) << 8 | div255(c.b * a);
        const __m128i sum = _mm_adds_epu8(_mm_cvtsi32_si128(static_cast<int>(row[i])), _mm_cvtsi32_si128(add));
        row[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(sum)) & keep;
    }
}

__attribute__((target("avx2"))) __m256i div255_avx2(__m256i x) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

// Sixteen pixels at a time where the processor has the wider lanes; the last few the same way
// with the lanes past the row's end masked off, neither read nor written. (A coverage row may
// be read past its end: the coverage is padded for it.)
__attribute__((target("avx2"))) void add_row_avx2(uint32_t* row, const uint8_t* cov, int i0, int i1, SDL_Color c,
                                                  uint32_t keep) {
    const __m256i kept = _mm256_set1_epi32(static_cast<int>(keep));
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
                _mm256_storeu_si256(q, _mm256_and_si256(_mm256_adds_epu8(_mm256_loadu_si256(q), adds[half]), kept));
            } else if (left > 0) {
                const __m256i in_row = _mm256_cmpgt_epi32(_mm256_set1_epi32(left), lanes);
                const __m256i sum = _mm256_adds_epu8(_mm256_maskload_epi32(p, in_row), adds[half]);
                _mm256_maskstore_epi32(p, in_row, _mm256_and_si256(sum, kept));
            }
        }
    }
}

using AddRow = void (*)(uint32_t*, const uint8_t*, int, int, SDL_Color, uint32_t);
const AddRow add_row = __builtin_cpu_supports("avx2") ? add_row_avx2 : add_row_sse2;

// Normal blending as SDL's blitter does it on premultiplied source channels.
uint32_t over(uint32_t d, const Source& s, uint32_t kept) {
    const int keep = 255 - s.a;
    const int r = s.r + keep * static_cast<int>((d >> 16) & 0xFF) / 255;
    const int g = s.g + keep * static_cast<int>((d >> 8) & 0xFF) / 255;
    const int b = s.b + keep * static_cast<int>(d & 0xFF) / 255;
    const int a = s.a + keep * static_cast<int>(d >> 24) / 255;
    return (static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
            static_cast<uint32_t>(b)) & kept;
}

void blend_row(uint32_t* row, const uint8_t* cov, int i0, int i1, const std::array<Source, 256>& sources,
               uint32_t keep) {
    for (int i = i0; i < i1; ++i)
        if (cov[i]) row[i] = over(row[i], sources[cov[i]], keep);
}

// The read-back pixels: a streaming texture in the target's format (so reading back and
// writing again copy the pixels unconverted), at least the target's size, locked over the area.
struct Pixels {
    SDL_Texture* texture = nullptr;
    Uint32 format = 0;
    int width = 0, height = 0;
};
Pixels readback;

SDL_Texture* readback_texture(SDL_Renderer* renderer, Uint32 format, int w, int h) {
    if (readback.texture && readback.format == format && readback.width >= w && readback.height >= h)
        return readback.texture;
    if (readback.texture) SDL_DestroyTexture(readback.texture);
    readback.format = format;
    readback.width = std::max(w, readback.width);
    readback.height = std::max(h, readback.height);
    readback.texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, readback.width,
                                         readback.height);
    if (readback.texture) SDL_SetTextureBlendMode(readback.texture, SDL_BLENDMODE_NONE);
    return readback.texture;
}

// A particle of the run: its stretched coverage, the part of it on the target, and its entry
// in the tables (particles of one colour and alpha share one).
struct Placed {
    const Stretched* stretched;
    ParticleRect rect;
    SDL_Rect clip;
    size_t table;
};

struct Tables {
    std::vector<SDL_Color> adds;
    std::vector<std::array<Source, 256>> sources;
    std::unordered_map<uint32_t, size_t> by_colour;   // colour and alpha packed, to its table

    void clear() {
        adds.clear();
        sources.clear();
        by_colour.clear();
    }

    // The entry of colour c, made once per run: additive ones need the colour alone, normal
    // ones a table of what each coverage gives.
    size_t for_colour(SDL_Color c, bool additive) {
        const size_t made = additive ? adds.size() : sources.size();
        const uint32_t key = uint32_t{c.r} << 24 | uint32_t{c.g} << 16 | uint32_t{c.b} << 8 | c.a;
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

// Rows [y0, y1) of one particle onto the locked pixels, whose top left is the target pixel
// (area.x, area.y).
void composite_rows(const Placed& placed, int y0, int y1, bool additive, const Tables& tables, uint32_t keep,
                    uint8_t* pixels, int pitch, const SDL_Rect& area) {
    const Stretched& s = *placed.stretched;
    const ParticleRect& p = placed.rect;
    const SDL_Rect& clip = placed.clip;
    for (int y = y0; y < y1; ++y) {
        const int j = y - p.y;
        const int i0 = std::max(s.first[j], clip.x - p.x);
        const int i1 = std::min(s.last[j], clip.x + clip.w - p.x);
        if (i0 >= i1) continue;
        const uint8_t* cov = s.coverage.data() + static_cast<size_t>(j) * s.w;
        uint32_t* row = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y - area.y) * pitch) + (p.x - area.x);
        if (additive) add_row(row, cov, i0, i1, tables.adds[placed.table], keep);
        else blend_row(row, cov, i0, i1, tables.sources[placed.table], keep);
    }
}

// The area goes in bands of this many rows, small enough to stay in the first-level cache
// while every particle over the band is combined with it.
constexpr int band_rows = 8;
// Below this many pixels the run is combined on the calling thread alone. Pool threads cost
// some microseconds to wake, and on a busy machine a woken thread can wait its turn; a run
// of fewer pixels than about the player's own stream over half the view is done sooner alone.
constexpr int64_t spread_from = 1'000'000;

}  // namespace

bool composite_matches_sdl(SDL_Color colour, bool additive) {
    return additive || colour.r != 255 || colour.g != 255 || colour.b != 255 || colour.a != 255;
}

bool composite_particles(const uint8_t* mask, std::span<const ParticleRect> particles, bool additive) {
    SDL_Renderer* renderer = sdl_context().renderer;
    if (!renderer || !target_bind()) return false;
    const DrawTarget& target = target_current();
    Uint32 format = 0;
    if (!target.texture || SDL_QueryTexture(target.texture, &format, nullptr, nullptr, nullptr) != 0 ||
        (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888))
        return false;
    if (stretched_masks.size() > stretched_kept) stretched_masks.clear();
    const SDL_Rect whole_target{0, 0, target.width, target.height};
    static std::vector<Placed> placed;
    static Tables tables;
    placed.clear();
    tables.clear();
    SDL_Rect area{0, 0, 0, 0};
    int64_t covered = 0;   // the particles' pixels on the target, overlaps counted again
    for (const ParticleRect& p : particles) {
        SDL_Rect clip;
        const SDL_Rect r{p.x, p.y, p.w, p.h};
        if (p.colour.a == 0 || !SDL_IntersectRect(&r, &whole_target, &clip)) continue;   // covers nothing
        placed.push_back({&stretched(mask, p.w, p.h), p, clip, tables.for_colour(p.colour, additive)});
        covered += int64_t{clip.w} * clip.h;
        if (area.w == 0) area = clip;
        else SDL_UnionRect(&area, &clip, &area);
    }
    if (area.w == 0) return true;   // nothing lands on the target
    SDL_Texture* texture = readback_texture(renderer, format, target.width, target.height);
    void* locked = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture, &area, &locked, &pitch) != 0) return false;
    if (SDL_RenderReadPixels(renderer, &area, format, locked, pitch) != 0) {
        SDL_UnlockTexture(texture);
        return false;
    }
    auto* pixels = static_cast<uint8_t*>(locked);
    const uint32_t keep = format == SDL_PIXELFORMAT_ARGB8888 ? 0xFFFFFFFFu : 0x00FFFFFFu;
    // Every particle in order over each band: each pixel sees them in their order, whichever
    // thread combines its band.
    for_row_bands(
        area.h, band_rows,
        [&](int first, int end) {
            const int top = area.y + first, bottom = area.y + end;
            for (const Placed& p : placed) {
                const int y0 = std::max(top, p.clip.y), y1 = std::min(bottom, p.clip.y + p.clip.h);
                if (y0 < y1) composite_rows(p, y0, y1, additive, tables, keep, pixels, pitch, area);
            }
        },
        covered >= spread_from);
    SDL_UnlockTexture(texture);
    SDL_RenderCopy(renderer, texture, &area, &area);
    return true;
}

void composite_release() {
    stretched_masks.clear();
    if (readback.texture) SDL_DestroyTexture(readback.texture);
    readback = {};
}

}  // namespace gm
