#include "runtime/platform/texel_spans.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <immintrin.h>

#include "runtime/platform/blend.h"
#include "runtime/platform/triangle_edges.h"

namespace gm {

namespace {

bool colours_equal(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Floor division and its remainder, for stepping a quotient along a row exactly.
struct Quotient {
    int64_t q = 0, r = 0;
};
Quotient floor_div(int64_t n, int64_t d) {
    int64_t q = n / d, r = n % d;
    if (r < 0) {
        --q;
        r += d;
    }
    return {q, r};
}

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

    static TexelStride of(const Quotient& ux, const Quotient& uy, int64_t area, int64_t pitch) {
        TexelStride s{area, pitch, ux.q + uy.q * pitch, ux.r, uy.r};
        s.rx8 = 8 * ux.r % area;
        s.ry8 = 8 * uy.r % area;
        s.step8 = 8 * s.step + 8 * ux.r / area + 8 * uy.r / area * pitch;
        const int64_t limit = int64_t(1) << 30;
        s.fits = area < limit && std::abs(s.step8) + 8 * pitch < limit;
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
    [[gnu::always_inline]] __attribute__((target("avx2"))) inline LaneWalk(const TexelStride& s, TexelWalk walk) {
        alignas(32) int32_t a[8], x[8], y[8];
        for (int k = 0; k < 8; ++k, s.advance(walk)) {
            a[k] = static_cast<int32_t>(walk.at);
            x[k] = static_cast<int32_t>(walk.rx);
            y[k] = static_cast<int32_t>(walk.ry);
        }
        at = _mm256_load_si256(reinterpret_cast<const __m256i*>(a));
        rx = _mm256_load_si256(reinterpret_cast<const __m256i*>(x));
        ry = _mm256_load_si256(reinterpret_cast<const __m256i*>(y));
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

// A triangle's texels along a row: a pixel's step as one index (stride) and as each coordinate's
// quotient, all over `area`.
struct TexelLine {
    TexelStride stride;
    Quotient ux, uy;
    int64_t area = 1;
};

// Where a row's walk is, each coordinate apart: texel (x, y) and the remainders.
struct TexelPlace {
    int64_t x = 0, y = 0, rx = 0, ry = 0;
    TexelWalk walk(int64_t pitch) const { return {y * pitch + x, rx, ry}; }
};

// k pixels' step of a line, each coordinate apart (as TexelStride, the remainders below area).
struct PlaceStep {
    int64_t qx = 0, qy = 0, rx = 0, ry = 0, area = 1;
    static PlaceStep of(const TexelLine& line, int64_t k) {
        return {k * line.ux.q + k * line.ux.r / line.area, k * line.uy.q + k * line.uy.r / line.area,
                k * line.ux.r % line.area, k * line.uy.r % line.area, line.area};
    }
    TexelPlace after(TexelPlace p) const {
        p.rx += rx;
        p.ry += ry;
        const int64_t carry_x = p.rx >= area, carry_y = p.ry >= area;
        p.x += qx + carry_x;
        p.y += qy + carry_y;
        p.rx -= area & -carry_x;
        p.ry -= area & -carry_y;
        return p;
    }
};

// A row's pixels in order, lit or not, as spans of the lit ones.
struct LitSpans {
    std::vector<RowSpan>& out;
    int y = 0, from = 0;
    int lit_from = -1;   // where the open span starts, or -1
    // Pixel i on to the next mark is lit or not.
    void mark(int i, bool lit) {
        if (lit) {
            if (lit_from < 0) lit_from = i;
        } else if (lit_from >= 0) {
            out.push_back({y, from + lit_from, from + i});
            lit_from = -1;
        }
    }
    void end(int n) { mark(n, false); }
};

// A row's lit pixels found a chunk at a time. Along a row each coordinate of the texel only
// grows or only shrinks, so a chunk's texels all lie in the box between its first and its last
// pixel's: when the texture's lit counts say that box is all lit or all clear, so is the chunk,
// and only chunks across an edge of the lit shape are sampled pixel by pixel.
struct LitChunks {
    static constexpr int wide = 32, narrow = 8;
    enum Box { clear, lit, mixed };
    const TexelLine* line = nullptr;   // the steps are for this one
    PlaceStep wide_last, wide_next, narrow_last, narrow_next;

    void row(const TexelSource& source, const TexelLine& l, TexelPlace place, int n, LitSpans& spans) {
        if (line != &l) {
            line = &l;
            wide_last = PlaceStep::of(l, wide - 1);
            wide_next = PlaceStep::of(l, wide);
            narrow_last = PlaceStep::of(l, narrow - 1);
            narrow_next = PlaceStep::of(l, narrow);
        }
        int i = 0;
        for (; i + wide <= n; i += wide, place = wide_next.after(place)) {
            const Box whole = box(source, place, wide_last.after(place));
            if (whole != mixed) {
                spans.mark(i, whole == lit);
                continue;
            }
            TexelPlace part = place;
            for (int k = i; k < i + wide; k += narrow, part = narrow_next.after(part))
                chunk(source, part, k, narrow_last.after(part), spans);
        }
        for (; i + narrow <= n; i += narrow, place = narrow_next.after(place))
            chunk(source, place, i, narrow_last.after(place), spans);
        if (i < n) sample(source, place, i, n - i, spans);
        spans.end(n);
    }
    void chunk(const TexelSource& source, const TexelPlace& first, int i, const TexelPlace& last, LitSpans& spans) const {
        const Box b = box(source, first, last);
        if (b == mixed) sample(source, first, i, narrow, spans);
        else spans.mark(i, b == lit);
    }
    // The texels of the box from `first` to `last`.
    static Box box(const TexelSource& source, const TexelPlace& first, const TexelPlace& last) {
        const int64_t x0 = std::min(first.x, last.x), x1 = std::max(first.x, last.x) + 1;
        const int64_t y0 = std::min(first.y, last.y), y1 = std::max(first.y, last.y) + 1;
        const int64_t pitch = source.width + 1;
        // The counts wrap at 2^16, so a box of fewer texels than that is counted exactly.
        const int64_t texels = (x1 - x0) * (y1 - y0);
        if (texels >= 65536) return mixed;
        const uint16_t* counts = source.lit_counts;
        const uint16_t found = static_cast<uint16_t>(counts[y1 * pitch + x1] - counts[y0 * pitch + x1] -
                                                     counts[y1 * pitch + x0] + counts[y0 * pitch + x0]);
        return found == 0 ? clear : found == texels ? lit : mixed;
    }
    // Pixels [i, i + count) one by one from their lit bits.
    void sample(const TexelSource& source, const TexelPlace& place, int i, int count, LitSpans& spans) const {
        TexelWalk walk = place.walk(source.width);
        for (int k = i; k < i + count; ++k, line->stride.advance(walk))
            spans.mark(k, source.lit[walk.at >> 5] >> (walk.at & 31) & 1);
    }
};

// Every row of the triangle inside `clip`: walk(y, from, to, line, start) with `start` the texel
// of pixel `from`, stepping a pixel right along `line`.
template <class Walk>
void walk_rows(const TexelSource& source, const TexelCorners& c, const SDL_Rect& clip, Walk&& walk) {
    TriangleEdges edges;
    if (!edges.set(c.d, clip.x, clip.y, clip.w, clip.h)) return;
    const SDL_Rect& rect = edges.rect;
    const int64_t area = edges.area;
    const int64_t (&step_x)[3] = edges.step_x;
    const int64_t (&at)[3] = edges.row;
    // A pixel's texel is (w0 s0 + w1 s1 + w2 s2) / area cut toward zero; the weights are never
    // negative inside, so it is a floor that steps by a fixed quotient and remainder.
    const Point (&s)[3] = c.s;
    const int64_t s20x = s[0].x - s[2].x, s21x = s[1].x - s[2].x;
    const int64_t s20y = s[0].y - s[2].y, s21y = s[1].y - s[2].y;
    // The renderer keeps the third corner's share in a plain int.
    const int64_t base_x = static_cast<int32_t>(s[2].x * area), base_y = static_cast<int32_t>(s[2].y * area);
    const Quotient ux = floor_div(step_x[0] * s20x + step_x[1] * s21x, area);
    const Quotient uy = floor_div(step_x[0] * s20y + step_x[1] * s21y, area);
    const TexelLine line{TexelStride::of(ux, uy, area, source.width), ux, uy, area};
    for (int y = 0; y < rect.h; ++y, edges.next_row()) {
        int64_t from = 0, to = 0;
        edges.span(from, to);
        if (from >= to) continue;
        const int64_t w0 = at[0] + from * step_x[0], w1 = at[1] + from * step_x[1];
        const Quotient tx = floor_div(w0 * s20x + w1 * s21x + base_x, area);
        const Quotient ty = floor_div(w0 * s20y + w1 * s21y + base_y, area);
        walk(rect.y + y, rect.x + static_cast<int>(from), rect.x + static_cast<int>(to), line,
             TexelPlace{tx.q, ty.q, tx.r, ty.r});
    }
}

}  // namespace

void texel_rows(const TexelSource& source, const TexelCorners& c, const SDL_Rect& clip,
                std::vector<uint32_t>& texels, TexelRow row, void* context) {
    texels.resize(static_cast<size_t>(std::max(clip.w, 0)));
    walk_rows(source, c, clip, [&](int y, int from, int to, const TexelLine& line, const TexelPlace& start) {
        TexelWalk walk = start.walk(source.width);
        sample_row(source.rgba, line.stride, walk, to - from, texels.data());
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
        for (const TexelCorners& c : draw.triangles) {
            LitChunks chunks;
            walk_rows(draw.source, c, rows, [&](int y, int from, int to, const TexelLine& line, const TexelPlace& start) {
                LitSpans spans{out, y, from};
                chunks.row(draw.source, line, start, to - from, spans);
            });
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
