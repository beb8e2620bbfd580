#include "runtime/platform/texel_spans.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <immintrin.h>

#include "runtime/platform/blend.h"
#include "runtime/platform/lit_reach.h"
#include "runtime/platform/triangle_edges.h"

namespace gm {

namespace {

bool colours_equal(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// A texel's channel v under a vertex channel `by`: cut to a whole byte, only for the channels the
// vertex colour does not leave whole.
uint32_t tinted_channel(uint32_t v, uint32_t by, bool whole) { return whole ? v : v * by / 255; }
bool colour_whole(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255; }

// The least texel alpha that a vertex alpha leaves some alpha: 256 when none.
uint32_t least_covering_alpha(Uint8 a) { return a == 255 ? 1 : a == 0 ? 256 : (255 + a - 1u) / a; }

// tinted_texel as tables, for whole rows of texels.
struct Tint {
    std::array<uint32_t, 256> red{}, green{}, blue{}, alpha{};
    explicit Tint(SDL_Color c) {
        const bool whole = colour_whole(c);
        for (uint32_t v = 0; v < 256; ++v) {
            red[v] = tinted_channel(v, c.r, whole) << 16;
            green[v] = tinted_channel(v, c.g, whole) << 8;
            blue[v] = tinted_channel(v, c.b, whole);
            alpha[v] = tinted_channel(v, c.a, c.a == 255) << 24;
        }
    }
    uint32_t operator()(uint32_t rgba) const {
        return alpha[rgba & 0xFF] | red[rgba >> 24] | green[(rgba >> 16) & 0xFF] | blue[(rgba >> 8) & 0xFF];
    }
};

}  // namespace

uint32_t tinted_texel(SDL_Color c, uint32_t rgba) {
    const bool whole = colour_whole(c);
    return tinted_channel(rgba & 0xFF, c.a, c.a == 255) << 24 | tinted_channel(rgba >> 24, c.r, whole) << 16 |
           tinted_channel((rgba >> 16) & 0xFF, c.g, whole) << 8 | tinted_channel((rgba >> 8) & 0xFF, c.b, whole);
}

// Texels are interpolated up to and including the greatest corner's, so that one is taken a
// texel in.
bool texel_corners(const TexelSource& source, const SDL_Vertex* const (&v)[3], TexelCorners& c) {
    for (int k = 0; k < 3; ++k) {
        c.d[k] = corner(*v[k]);
        c.s[k] = {static_cast<int>(v[k]->tex_coord.x * static_cast<float>(source.width)),
                  static_cast<int>(v[k]->tex_coord.y * static_cast<float>(source.height))};
    }
    Point (&s)[3] = c.s;
    const int sx1 = std::max({s[0].x, s[1].x, s[2].x}), sy1 = std::max({s[0].y, s[1].y, s[2].y});
    const bool wide = sx1 > std::min({s[0].x, s[1].x, s[2].x}), tall = sy1 > std::min({s[0].y, s[1].y, s[2].y});
    for (Point& p : s) {
        if (wide && p.x == sx1) --p.x;
        if (tall && p.y == sy1) --p.y;
        if (p.x < 0 || p.y < 0 || p.x >= source.width || p.y >= source.height) return false;
    }
    return true;
}

namespace {

// Where a row's walk through the texels is: one index into them and the remainders of both
// coordinates' quotients.
struct TexelWalk {
    int64_t at = 0, rx = 0, ry = 0;
};

// One pixel's step: the index moves by both quotients, and the carries of the remainders move
// it a texel right or a row down, without branches: where they fall follows no pattern.
struct TexelStride {
    int64_t area = 1, pitch = 0, step = 0, rx = 0, ry = 0;
    // Eight pixels' step, for the vector lanes; fits: whether they can take it in 32 bits.
    int64_t step8 = 0, rx8 = 0, ry8 = 0;
    bool fits = false;
    // The walks of the first eight pixels from remainders of 0, for the lanes to start from.
    alignas(32) int32_t lane_at[8]{}, lane_rx[8]{}, lane_ry[8]{};

    static TexelStride of(const Quotient& ux, const Quotient& uy, int64_t area, int64_t pitch) {
        TexelStride s{area, pitch, ux.q + uy.q * pitch, ux.r, uy.r};
        s.rx8 = 8 * ux.r % area;
        s.ry8 = 8 * uy.r % area;
        s.step8 = 8 * s.step + 8 * ux.r / area + 8 * uy.r / area * pitch;
        const int64_t limit = int64_t(1) << 30;
        s.fits = area < limit && std::abs(s.step8) + 8 * pitch < limit;
        TexelWalk walk;
        for (int k = 0; k < 8 && s.fits; ++k, s.advance(walk)) {
            s.lane_at[k] = static_cast<int32_t>(walk.at);
            s.lane_rx[k] = static_cast<int32_t>(walk.rx);
            s.lane_ry[k] = static_cast<int32_t>(walk.ry);
        }
        return s;
    }
    void advance(TexelWalk& w) const {
        w.rx += rx;
        w.ry += ry;
        const int64_t carry_x = (area - 1 - w.rx) >> 63, carry_y = (area - 1 - w.ry) >> 63;   // -1: carried
        w.at += step - carry_x + (pitch & carry_y);
        w.rx -= area & carry_x;
        w.ry -= area & carry_y;
    }
};

void sample_plain(const uint32_t* rgba, const TexelStride& s, TexelWalk& walk, int64_t n, uint32_t* out) {
    for (int64_t i = 0; i < n; ++i) {
        out[i] = rgba[walk.at];
        s.advance(walk);
    }
}

// Eight pixels' walks, a lane each, stepping eight pixels with the same carries; only where the
// stride fits 32 bits (TexelStride::fits) and the walk starts below 2^30.
struct LaneWalk {
    __m256i at, rx, ry;
    __m256i area, last, rx8, ry8, step8, pitch;

    static bool fits(const TexelStride& s, const TexelWalk& w) { return s.fits && w.at < (int64_t(1) << 30); }
    // Each lane's remainders from the walk's and the lane's start carry at most once.
    [[gnu::always_inline]] __attribute__((target("avx2"))) inline LaneWalk(const TexelStride& s, TexelWalk walk) {
        const __m256i whole = _mm256_set1_epi32(static_cast<int32_t>(s.area)), under = _mm256_set1_epi32(static_cast<int32_t>(s.area - 1));
        rx = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(walk.rx)),
                              _mm256_load_si256(reinterpret_cast<const __m256i*>(s.lane_rx)));
        ry = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(walk.ry)),
                              _mm256_load_si256(reinterpret_cast<const __m256i*>(s.lane_ry)));
        const __m256i carry_x = _mm256_cmpgt_epi32(rx, under), carry_y = _mm256_cmpgt_epi32(ry, under);
        at = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(walk.at)),
                              _mm256_load_si256(reinterpret_cast<const __m256i*>(s.lane_at)));
        at = _mm256_sub_epi32(at, carry_x);
        at = _mm256_add_epi32(at, _mm256_and_si256(_mm256_set1_epi32(static_cast<int32_t>(s.pitch)), carry_y));
        rx = _mm256_sub_epi32(rx, _mm256_and_si256(whole, carry_x));
        ry = _mm256_sub_epi32(ry, _mm256_and_si256(whole, carry_y));
        area = _mm256_set1_epi32(static_cast<int32_t>(s.area));
        last = _mm256_set1_epi32(static_cast<int32_t>(s.area - 1));
        rx8 = _mm256_set1_epi32(static_cast<int32_t>(s.rx8));
        ry8 = _mm256_set1_epi32(static_cast<int32_t>(s.ry8));
        step8 = _mm256_set1_epi32(static_cast<int32_t>(s.step8));
        pitch = _mm256_set1_epi32(static_cast<int32_t>(s.pitch));
    }
    [[gnu::always_inline]] __attribute__((target("avx2"))) inline void step() {
        rx = _mm256_add_epi32(rx, rx8);
        ry = _mm256_add_epi32(ry, ry8);
        const __m256i carry_x = _mm256_cmpgt_epi32(rx, last), carry_y = _mm256_cmpgt_epi32(ry, last);
        at = _mm256_add_epi32(at, _mm256_sub_epi32(step8, carry_x));
        at = _mm256_add_epi32(at, _mm256_and_si256(pitch, carry_y));
        rx = _mm256_sub_epi32(rx, _mm256_and_si256(area, carry_x));
        ry = _mm256_sub_epi32(ry, _mm256_and_si256(area, carry_y));
    }
    // The first lane is where the walk has got to.
    [[gnu::always_inline]] __attribute__((target("avx2"))) inline TexelWalk first() const {
        return {_mm256_cvtsi256_si32(at), _mm256_cvtsi256_si32(rx), _mm256_cvtsi256_si32(ry)};
    }
};

__attribute__((target("avx2"))) void sample_avx2(const uint32_t* rgba, const TexelStride& s, TexelWalk& walk,
                                                 int64_t n, uint32_t* out) {
    int64_t i = 0;
    if (n >= 8 && LaneWalk::fits(s, walk)) {
        LaneWalk lanes(s, walk);
        for (; i + 8 <= n; i += 8, lanes.step())
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                                _mm256_i32gather_epi32(reinterpret_cast<const int*>(rgba), lanes.at, 4));
        walk = lanes.first();
    }
    sample_plain(rgba, s, walk, n - i, out + i);
}

using SampleRow = void (*)(const uint32_t*, const TexelStride&, TexelWalk&, int64_t, uint32_t*);
const SampleRow sample_row = __builtin_cpu_supports("avx2") ? sample_avx2 : sample_plain;

// Which of a row's n texels cover (alpha of at least `least`), as bits from the lowest, and
// the OR and the AND of the covering ones: equal when they are all one texel.
void cover_plain(const uint32_t* t, int64_t n, uint32_t least, uint64_t* bits, uint32_t& any_bits,
                 uint32_t& all_bits) {
    for (int64_t i = 0; i < n; ++i)
        if ((t[i] & 0xFF) >= least) {
            bits[i / 64] |= uint64_t(1) << (i % 64);
            any_bits |= t[i];
            all_bits &= t[i];
        }
}

__attribute__((target("avx2"))) void cover_avx2(const uint32_t* t, int64_t n, uint32_t least, uint64_t* bits,
                                                uint32_t& any_bits, uint32_t& all_bits) {
    const __m256i alpha = _mm256_set1_epi32(0xFF), below = _mm256_set1_epi32(static_cast<int32_t>(least) - 1);
    const __m256i ones = _mm256_set1_epi32(-1);
    __m256i any = _mm256_setzero_si256(), all = ones;
    int64_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i texels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + i));
        const __m256i covers = _mm256_cmpgt_epi32(_mm256_and_si256(texels, alpha), below);
        const uint64_t mask = static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(covers)));
        bits[i / 64] |= mask << (i % 64);
        any = _mm256_or_si256(any, _mm256_and_si256(texels, covers));
        all = _mm256_and_si256(all, _mm256_or_si256(texels, _mm256_xor_si256(covers, ones)));
    }
    alignas(32) uint32_t any_lanes[8], all_lanes[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(any_lanes), any);
    _mm256_store_si256(reinterpret_cast<__m256i*>(all_lanes), all);
    for (int k = 0; k < 8; ++k) {
        any_bits |= any_lanes[k];
        all_bits &= all_lanes[k];
    }
    for (; i < n; ++i)
        if ((t[i] & 0xFF) >= least) {
            bits[i / 64] |= uint64_t(1) << (i % 64);
            any_bits |= t[i];
            all_bits &= t[i];
        }
}

using CoverRow = void (*)(const uint32_t*, int64_t, uint32_t, uint64_t*, uint32_t&, uint32_t&);
const CoverRow cover_row = __builtin_cpu_supports("avx2") ? cover_avx2 : cover_plain;

// Which of a row's n pixels take a lit texel (TexelSource::lit), a bit each from the lowest,
// every word written whole (the bits past n clear).
void lit_plain(const uint32_t* lit, int64_t, const TexelStride& s, TexelWalk& walk, int64_t n, uint64_t* bits) {
    for (int64_t i = 0; i < n; i += 64) {
        uint64_t word = 0;
        for (int64_t k = 0; k < std::min<int64_t>(64, n - i); ++k, s.advance(walk))
            word |= uint64_t(lit[walk.at >> 5] >> (walk.at & 31) & 1) << k;
        bits[i / 64] = word;
    }
}

// The walk eight pixels at a time in vector lanes, the texels read one by one side by side. The
// last lanes may pass the row's end, where the walk may leave the source: they read a texel
// inside it (of `texels`) and their bits are dropped.
__attribute__((target("avx2"))) void lit_avx2(const uint32_t* lit, int64_t texels, const TexelStride& s,
                                              TexelWalk& walk, int64_t n, uint64_t* bits) {
    if (n < 8 || !LaneWalk::fits(s, walk)) return lit_plain(lit, texels, s, walk, n, bits);
    LaneWalk lanes(s, walk);
    const __m256i last = _mm256_set1_epi32(static_cast<int32_t>(texels - 1)), none = _mm256_setzero_si256();
    const __m256i low = _mm256_set1_epi32(31);
    uint64_t bits64 = 0;
    for (int64_t i = 0; i < n; i += 8, lanes.step()) {
        const __m256i at = _mm256_max_epi32(_mm256_min_epi32(lanes.at, last), none);
        const __m256i words = _mm256_i32gather_epi32(reinterpret_cast<const int*>(lit), _mm256_srli_epi32(at, 5), 4);
        // Each lane's bit moved up to its sign, which the mask takes.
        const __m256i up = _mm256_sllv_epi32(words, _mm256_sub_epi32(low, _mm256_and_si256(at, low)));
        const uint64_t eight = static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(up)));
        bits64 |= eight << (i % 64);
        if (i % 64 == 56 || i + 8 >= n) {
            bits[i / 64] = bits64;
            bits64 = 0;
        }
    }
    if (n % 64) bits[(n - 1) / 64] &= ~uint64_t(0) >> (64 - n % 64);
}

// Which of a row's n pixels take a lit texel, as above; the source has `texels`.
using LitRow = void (*)(const uint32_t*, int64_t, const TexelStride&, TexelWalk&, int64_t, uint64_t*);
const LitRow lit_row = __builtin_cpu_supports("avx2") ? lit_avx2 : lit_plain;

// The first bit from `from` on that is set (or clear), n when none is before n.
int next_bit(const std::vector<uint64_t>& bits, int from, int n, bool set) {
    if (from >= n) return n;
    size_t word = static_cast<size_t>(from) / 64;
    uint64_t w = (set ? bits[word] : ~bits[word]) & (~uint64_t(0) << (from % 64));
    while (w == 0) {
        if (++word == bits.size()) return n;
        w = set ? bits[word] : ~bits[word];
    }
    return std::min(n, static_cast<int>(word * 64) + __builtin_ctzll(w));
}

// The runs of set bits among a row's n, as spans of the pixels [from, from + n) of row y.
void spans_of_bits(const std::vector<uint64_t>& bits, int y, int from, int n, std::vector<RowSpan>& out) {
    for (int x = next_bit(bits, 0, n, true); x < n;) {
        const int end = next_bit(bits, x, n, false);
        out.push_back({y, from + x, from + end});
        x = next_bit(bits, end, n, true);
    }
}

// The spans of a row's texels that cover, appended to `out`, and the OR and the AND of the
// covering texels (equal when they are all one texel; the OR is 0 when none covers).
void cover_spans(const uint32_t* texels, int y, int from, int to, uint32_t least, std::vector<RowSpan>& out,
                 uint32_t& any_bits, uint32_t& all_bits) {
    thread_local std::vector<uint64_t> bits;
    const int n = to - from;
    bits.assign(static_cast<size_t>(n + 63) / 64, 0);
    any_bits = 0;
    all_bits = ~0u;
    cover_row(texels, n, least, bits.data(), any_bits, all_bits);
    if (any_bits != 0) spans_of_bits(bits, y, from, n, out);   // a covering texel has some alpha
}

}  // namespace

namespace {

// A triangle's texels as its pixels take them: a texel's coordinate times the area is
// w0 s20 + w1 s21 + base from the first two edges' weights w0, w1 at the pixel, which are never
// negative inside, so a pixel's texel is that cut toward zero, a floor.
struct TexelPlane {
    int64_t area = 1;
    int64_t s20x = 0, s21x = 0, s20y = 0, s21y = 0, base_x = 0, base_y = 0;

    TexelPlane(const TexelCorners& c, int64_t area) : area(area), per_area(1.0 / static_cast<double>(area)) {
        const Point (&s)[3] = c.s;
        s20x = s[0].x - s[2].x;
        s21x = s[1].x - s[2].x;
        s20y = s[0].y - s[2].y;
        s21y = s[1].y - s[2].y;
        // The renderer keeps the third corner's share in a plain int.
        base_x = static_cast<int32_t>(s[2].x * area);
        base_y = static_cast<int32_t>(s[2].y * area);
    }
    // The coordinates times the area at weights w (the base left out: for steps).
    int64_t x_of(const int64_t (&w)[3]) const { return w[0] * s20x + w[1] * s21x; }
    int64_t y_of(const int64_t (&w)[3]) const { return w[0] * s20y + w[1] * s21y; }
    // The texel of coordinates (x, y) times the area, and the remainders.
    TexelWalk walk(int64_t x, int64_t y, int64_t pitch) const {
        const Quotient tx = cut(x + base_x), ty = cut(y + base_y);
        return {ty.q * pitch + tx.q, tx.r, ty.r};
    }
    // floor_div(n, area) by a multiply: the product is off by less than one, put right after.
    Quotient cut(int64_t n) const {
        if (std::abs(n) >= int64_t(1) << 52) return floor_div(n, area);
        // A floor by the cut toward zero, stepped down below it: no call into the maths library.
        const double product = static_cast<double>(n) * per_area;
        const int64_t cut_toward_zero = static_cast<int64_t>(product);
        Quotient out{cut_toward_zero - (static_cast<double>(cut_toward_zero) > product), 0};
        out.r = n - out.q * area;
        if (out.r < 0) {
            --out.q;
            out.r += area;
        } else if (out.r >= area) {
            ++out.q;
            out.r -= area;
        }
        return out;
    }

private:
    double per_area = 1;
};

// Every row of the triangle inside `clip`: walk(y, from, to, stride, start) with `start` the
// texel of pixel `from`, and `stride` a pixel's step right.
template <class Walk>
void walk_rows(const TexelSource& source, const TexelCorners& c, const SDL_Rect& clip, Walk&& walk) {
    TriangleEdges edges;
    if (!edges.set(c.d, clip.x, clip.y, clip.w, clip.h)) return;
    const SDL_Rect& rect = edges.rect;
    const TexelPlane plane(c, edges.area);
    const int64_t ax = plane.x_of(edges.step_x), ay = plane.y_of(edges.step_x);
    const TexelStride stride =
        TexelStride::of(floor_div(ax, edges.area), floor_div(ay, edges.area), edges.area, source.width);
    for (int y = 0; y < rect.h; ++y, edges.next_row()) {
        int64_t from = 0, to = 0;
        edges.span(from, to);
        if (from >= to) continue;
        walk(rect.y + y, rect.x + static_cast<int>(from), rect.x + static_cast<int>(to), stride,
             plane.walk(plane.x_of(edges.row) + from * ax, plane.y_of(edges.row) + from * ay, source.width));
    }
}

// A row's pixels in order, lit or not, as spans of the lit ones.
struct LitSpans {
    std::vector<RowSpan>& out;
    int y = 0;
    int64_t lit_from = -1;   // where the open span starts, or -1
    // Pixel x on to the next mark is lit or not.
    void mark(int64_t x, bool lit) {
        if (lit) {
            if (lit_from < 0) lit_from = x;
        } else if (lit_from >= 0) {
            out.push_back({y, static_cast<int>(lit_from), static_cast<int>(x)});
            lit_from = -1;
        }
    }
};

// The lit pixels of a triangle of a one-colour source (TexelSource::lit, reach_blocks). Pixels are
// settled a tile of `size` x `size` at a time where the texel under the tile's middle (moved
// inside the source) lies farther from a change than any texel of the tile can lie from it; only
// the tiles across an edge of the lit shape are sampled pixel by pixel. Two texels lie no farther
// apart than the points their pixels sample, rounded up, as texels are those points cut to whole
// ones.
class LitTiles {
public:
    static constexpr int size = cover_tile, half = size / 2;
    // A thread's room for the tiles of a band and a run's pixels, kept between triangles.
    struct Scratch {
        std::vector<uint8_t> settled;   // each tile of a band: settled lit, clear or not
        std::vector<int64_t> run_ends;
        std::vector<uint64_t> bits;     // a run's pixels, lit or not
    };

    LitTiles(const TexelSource& source, const TexelCorners& c, TriangleEdges& edges, std::vector<RowSpan>& out,
             Scratch& scratch)
        : source_(source), plane_(c, edges.area), edges_(edges), out_(out), scratch_(scratch) {
        const int64_t area = edges.area;
        ax_ = plane_.x_of(edges.step_x);
        ay_ = plane_.y_of(edges.step_x);
        stride_ = TexelStride::of(floor_div(ax_, area), floor_div(ay_, area), area, source.width);
        TriangleEdges below = edges;
        below.next_row();
        const int64_t bx = plane_.x_of(below.row) - plane_.x_of(edges.row);
        const int64_t by = plane_.y_of(below.row) - plane_.y_of(edges.row);
        // A tile's pixels lie at most half a tile right or left and up or down from its middle.
        // At least 1: a block of least reach 1 may be lit in parts.
        auto up = [&](int64_t n) { return (n + area - 1) / area; };
        tile_reach_ = std::max({int64_t(1), up(half * (std::abs(ax_) + std::abs(bx))),
                                up(half * (std::abs(ay_) + std::abs(by)))});
        tile_step_x_ = floor_div(size * ax_, area);
        tile_step_y_ = floor_div(size * ay_, area);
        const size_t words = static_cast<size_t>(edges.rect.w + 63) / 64;
        if (scratch.bits.size() < words) scratch.bits.resize(words);
    }

    void cover() {
        const SDL_Rect& rect = edges_.rect;
        for (int first = 0; first < rect.h;) {
            const int end = std::min(rect.h, ((rect.y + first) / size + 1) * size - rect.y);
            int64_t lo = rect.w, hi = 0;
            for (int r = first; r < end; ++r, edges_.next_row()) {
                Row& row = rows_[r - first];
                edges_.span(row.from, row.to);
                row.x = plane_.x_of(edges_.row);
                row.y = plane_.y_of(edges_.row);
                if (row.from < row.to) {
                    lo = std::min(lo, row.from);
                    hi = std::max(hi, row.to);
                }
            }
            if (lo < hi) group(rect.y + first, end - first, lo, hi);
            first = end;
        }
    }

private:
    struct Row {
        int64_t from = 0, to = 0;   // the pixels inside, from rect.x
        int64_t x = 0, y = 0;       // the texel coordinates times the area at rect.x, less the base
    };

    // Rows y0 on, `count` of them in one band of tiles, whose pixels lie in [lo, hi).
    void group(int y0, int count, int64_t lo, int64_t hi) {
        const int left = edges_.rect.x;
        const int64_t first_tile = (left + lo) / size, tiles = (left + hi - 1) / size + 1 - first_tile;
        scratch_.settled.assign(static_cast<size_t>(tiles), unsettled);
        uint8_t* const settled_tiles = scratch_.settled.data();
        if (tile_reach_ < most_reach) {
            // The middle row, no more than half a tile from any.
            const Row& middle = rows_[count / 2];
            const int64_t x = first_tile * size + half - left;
            const int64_t area = edges_.area;
            Quotient tx = plane_.cut(middle.x + x * ax_ + plane_.base_x);
            Quotient ty = plane_.cut(middle.y + x * ay_ + plane_.base_y);
            for (int64_t t = 0; t < tiles; ++t) {
                settled_tiles[t] = settled(tx.q, ty.q);
                step(tx, tile_step_x_, area);
                step(ty, tile_step_y_, area);
            }
        }
        // Where each tile's run of tiles settled alike (or not settled) ends, in pixels from rect.x.
        scratch_.run_ends.resize(static_cast<size_t>(tiles));
        int64_t* const run_ends = scratch_.run_ends.data();
        for (int64_t t = tiles - 1, end = (first_tile + tiles) * size - left; t >= 0; --t) {
            if (t + 1 < tiles && settled_tiles[t] != settled_tiles[t + 1]) end = (first_tile + t + 1) * size - left;
            run_ends[t] = end;
        }
        for (int r = 0; r < count; ++r)
            if (rows_[r].from < rows_[r].to) row(y0 + r, rows_[r], first_tile);
    }
    // The state of a tile whose middle pixel takes texel (x, y), moved inside the source: by its
    // block (small, mostly in the cache) and, near a change, by the texel itself, which lies no
    // nearer to it than its block's least.
    uint8_t settled(int64_t x, int64_t y) const {
        const int64_t cx = std::clamp<int64_t>(x, 0, source_.width - 1);
        const int64_t cy = std::clamp<int64_t>(y, 0, source_.height - 1);
        uint8_t reach =
            source_.reach_blocks[(cy >> reach_block_shift) * reach_blocks_wide(source_.width) + (cx >> reach_block_shift)];
        if ((reach & reach_bits) <= tile_reach_ && source_.reach) reach = source_.reach[cy * source_.width + cx];
        const uint8_t far = (reach & reach_bits) > tile_reach_;
        return static_cast<uint8_t>(far << (reach >> 7));   // clear 1, lit 2
    }
    // Without a branch: where the remainder carries follows no pattern.
    static void step(Quotient& at, const Quotient& by, int64_t area) {
        at.r += by.r;
        const int64_t carry = (area - 1 - at.r) >> 63;   // -1: carried
        at.q += by.q - carry;
        at.r -= area & carry;
    }

    void row(int y, const Row& r, int64_t first_tile) {
        const int left = edges_.rect.x;
        const uint8_t* const settled_tiles = scratch_.settled.data();
        const int64_t* const run_ends = scratch_.run_ends.data();
        uint64_t* const bits = scratch_.bits.data();
        LitSpans spans{out_, y};
        for (int64_t x = r.from; x < r.to;) {
            const size_t tile = static_cast<size_t>((left + x) / size - first_tile);
            const int64_t end = std::min(r.to, run_ends[tile]);
            if (settled_tiles[tile] != unsettled) {
                spans.mark(left + x, settled_tiles[tile] == lit);
                x = end;
                continue;
            }
            // Pixel by pixel, marked where a pixel differs from the one before.
            const int64_t n = end - x;
            const size_t words = static_cast<size_t>(n + 63) / 64;
            TexelWalk walk = plane_.walk(r.x + x * ax_, r.y + x * ay_, source_.width);
            lit_row(source_.lit, int64_t(source_.width) * source_.height, stride_, walk, n, bits);
            uint64_t before = bits[0] & 1;
            spans.mark(left + x, before);
            for (size_t k = 0; k < words; ++k) {
                const uint64_t w = bits[k];
                uint64_t changes = w ^ (w << 1 | before);
                if (k + 1 == words && n % 64) changes &= ~uint64_t(0) >> (64 - n % 64);
                for (; changes; changes &= changes - 1) {
                    const int at = __builtin_ctzll(changes);
                    spans.mark(left + x + static_cast<int64_t>(k) * 64 + at, w >> at & 1);
                }
                before = w >> 63;
            }
            x = end;
        }
        spans.mark(left + r.to, false);
    }
    static constexpr uint8_t unsettled = 0, clear = 1, lit = 2;
    const TexelSource& source_;
    const TexelPlane plane_;
    TriangleEdges& edges_;
    std::vector<RowSpan>& out_;
    int64_t ax_ = 0, ay_ = 0;           // a pixel right, times the area
    TexelStride stride_;
    int64_t tile_reach_ = 0;            // how far a tile's texels can lie from its middle's
    Quotient tile_step_x_, tile_step_y_;
    Row rows_[size];
    Scratch& scratch_;
};

}  // namespace

void texel_rows(const TexelSource& source, const TexelCorners& c, const SDL_Rect& clip,
                std::vector<uint32_t>& texels, TexelRow row, void* context) {
    texels.resize(static_cast<size_t>(std::max(clip.w, 0)));
    walk_rows(source, c, clip, [&](int y, int from, int to, const TexelStride& stride, TexelWalk walk) {
        sample_row(source.rgba, stride, walk, to - from, texels.data());
        row(context, y, from, to, texels.data());
    });
}

bool triangles_apart(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    static constexpr int quad[6] = {0, 1, 2, 0, 2, 3};
    if (indices.size() == 3) return true;
    if (vertices.size() != 4 || !std::equal(indices.begin(), indices.end(), quad, quad + 6)) return false;
    const Point p[4] = {corner(vertices[0]), corner(vertices[1]), corner(vertices[2]), corner(vertices[3])};
    const int64_t first = cross(p[0], p[1], p[2].x, p[2].y), second = cross(p[0], p[2], p[3].x, p[3].y);
    // A half of no area covers nothing.
    return first == 0 || second == 0 || (first > 0) == (second > 0);
}

bool texel_draw(const TexelSource& source, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                int width, int height, TexelDraw& draw) {
    draw.source = source;
    draw.triangles.clear();
    draw.edges.clear();
    draw.bounds = {};
    if (!source.rgba || vertices.empty() || indices.size() % 3 != 0) return false;
    for (const SDL_Vertex& v : vertices)
        if (!colours_equal(v.color, vertices[0].color)) return false;
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
    draw.least_alpha = least_covering_alpha(vertices[0].color.a);
    int left = width, top = height, right = 0, bottom = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        const SDL_Vertex* const v[3] = {&vertices[static_cast<size_t>(indices[i])],
                                        &vertices[static_cast<size_t>(indices[i + 1])],
                                        &vertices[static_cast<size_t>(indices[i + 2])]};
        TexelCorners c;
        if (!texel_corners(source, v, c)) {
            draw.triangles.clear();
            return false;
        }
        const SDL_Rect r = clipped(corner_bounds(c.d), 0, 0, width, height);
        if (r.w <= 0 || r.h <= 0) continue;
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.w);
        bottom = std::max(bottom, r.y + r.h);
        draw.triangles.push_back(c);
        if (source.lit && !draw.edges.emplace_back().set(c.d, 0, 0, width, height)) draw.edges.back().rect = {};
    }
    if (!draw.triangles.empty()) draw.bounds = {left, top, right - left, bottom - top};
    return true;
}

// A triangle's pixels lie inside its clipped corner bounds, so the draw's bounds clip as the
// target would.
void texel_draw_cover(const TexelDraw& draw, int first, int end, std::vector<RowSpan>& out) {
    first = std::max(first, draw.bounds.y);
    end = std::min(end, draw.bounds.y + draw.bounds.h);
    if (first >= end) return;
    const SDL_Rect rows{draw.bounds.x, first, draw.bounds.w, end - first};
    if (draw.source.lit) {
        thread_local LitTiles::Scratch scratch;
        for (size_t i = 0; i < draw.triangles.size(); ++i) {
            TriangleEdges edges = draw.edges[i];
            if (edges.keep_rows(first, end)) LitTiles(draw.source, draw.triangles[i], edges, out, scratch).cover();
        }
        return;
    }
    thread_local std::vector<uint32_t> texels;
    for (const TexelCorners& c : draw.triangles)
        texel_rows(draw.source, c, rows, texels, [&](int y, int from, int to, const uint32_t* row) {
            uint32_t any_bits = 0, all_bits = 0;
            cover_spans(row, y, from, to, draw.least_alpha, out, any_bits, all_bits);
        });
}

bool texel_cover(const TexelSource& source, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                 int width, int height, TexelCover& out) {
    out.spans.clear();
    out.one_colour = true;
    static TexelDraw draw;
    if (!texel_draw(source, vertices, indices, width, height, draw)) return false;
    static std::vector<uint32_t> texels;
    bool any = false;
    uint32_t texel = 0;   // the first covering one
    for (const TexelCorners& c : draw.triangles)
        texel_rows(source, c, draw.bounds, texels, [&](int y, int from, int to, const uint32_t* row) {
            uint32_t any_bits = 0, all_bits = 0;
            cover_spans(row, y, from, to, draw.least_alpha, out.spans, any_bits, all_bits);
            if (any_bits == 0) return;
            if (!any) texel = any_bits;
            any = true;
            out.one_colour = out.one_colour && any_bits == all_bits && any_bits == texel;
        });
    out.colour = tinted_texel(vertices[0].color, texel);
    return true;
}

void texel_combine(const TexelSource& source, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                   const HeldPixels& held) {
    static TexelDraw draw;
    if (!texel_draw(source, vertices, indices, held.width, held.height, draw) || draw.triangles.empty()) return;
    const Tint tint(vertices[0].color);
    static std::vector<uint32_t> texels;
    for (const TexelCorners& c : draw.triangles)
        texel_rows(source, c, draw.bounds, texels, [&](int y, int from, int to, uint32_t* tinted) {
            for (int x = from; x < to; ++x) tinted[x - from] = tint(tinted[x - from]);
            uint32_t* row = held.pixels + static_cast<size_t>(y) * held.width;
            blend_pixels(reinterpret_cast<const Uint8*>(tinted), reinterpret_cast<Uint8*>(row + from),
                         static_cast<size_t>(to - from));
            if (!held.alpha)
                for (int x = from; x < to; ++x) row[x] |= 0xFF000000u;
        });
    held_target_changed(draw.bounds);
}

}  // namespace gm
