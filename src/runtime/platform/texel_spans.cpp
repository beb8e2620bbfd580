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

// The renderer's tint of a texel drawn without blending: each channel times the vertex's,
// cut to a whole byte, only for the channels the vertex colour does not leave whole.
struct Tint {
    std::array<uint32_t, 256> red{}, green{}, blue{}, alpha{};
    uint32_t least_alpha = 256;   // a texel of less alpha is tinted clear and covers nothing
    explicit Tint(SDL_Color c) {
        const bool colour = c.r != 255 || c.g != 255 || c.b != 255;
        for (uint32_t v = 0; v < 256; ++v) {
            red[v] = (colour ? v * c.r / 255 : v) << 16;
            green[v] = (colour ? v * c.g / 255 : v) << 8;
            blue[v] = colour ? v * c.b / 255 : v;
            alpha[v] = (c.a != 255 ? v * c.a / 255 : v) << 24;
            if (alpha[v] != 0 && least_alpha == 256) least_alpha = v;
        }
    }
    uint32_t operator()(uint32_t rgba) const {
        return alpha[rgba & 0xFF] | red[rgba >> 24] | green[(rgba >> 16) & 0xFF] | blue[(rgba >> 8) & 0xFF];
    }
};

}  // namespace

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

// Eight pixels at a time, a lane each, the lanes stepping eight pixels with the same carries.
__attribute__((target("avx2"))) void sample_avx2(const uint32_t* rgba, const TexelStride& s, TexelWalk& walk,
                                                 int64_t n, uint32_t* out) {
    int64_t i = 0;
    if (n >= 8 && s.fits && walk.at < (int64_t(1) << 30)) {
        alignas(32) int32_t at[8], rx[8], ry[8];
        TexelWalk lane = walk;
        for (int k = 0; k < 8; ++k, s.advance(lane)) {
            at[k] = static_cast<int32_t>(lane.at);
            rx[k] = static_cast<int32_t>(lane.rx);
            ry[k] = static_cast<int32_t>(lane.ry);
        }
        __m256i v_at = _mm256_load_si256(reinterpret_cast<const __m256i*>(at));
        __m256i v_rx = _mm256_load_si256(reinterpret_cast<const __m256i*>(rx));
        __m256i v_ry = _mm256_load_si256(reinterpret_cast<const __m256i*>(ry));
        const __m256i area = _mm256_set1_epi32(static_cast<int32_t>(s.area));
        const __m256i last = _mm256_set1_epi32(static_cast<int32_t>(s.area - 1));
        const __m256i rx8 = _mm256_set1_epi32(static_cast<int32_t>(s.rx8));
        const __m256i ry8 = _mm256_set1_epi32(static_cast<int32_t>(s.ry8));
        const __m256i step8 = _mm256_set1_epi32(static_cast<int32_t>(s.step8));
        const __m256i pitch = _mm256_set1_epi32(static_cast<int32_t>(s.pitch));
        for (; i + 8 <= n; i += 8) {
            const __m256i texels = _mm256_i32gather_epi32(reinterpret_cast<const int*>(rgba), v_at, 4);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), texels);
            v_rx = _mm256_add_epi32(v_rx, rx8);
            v_ry = _mm256_add_epi32(v_ry, ry8);
            const __m256i carry_x = _mm256_cmpgt_epi32(v_rx, last), carry_y = _mm256_cmpgt_epi32(v_ry, last);
            v_at = _mm256_add_epi32(v_at, _mm256_sub_epi32(step8, carry_x));
            v_at = _mm256_add_epi32(v_at, _mm256_and_si256(pitch, carry_y));
            v_rx = _mm256_sub_epi32(v_rx, _mm256_and_si256(area, carry_x));
            v_ry = _mm256_sub_epi32(v_ry, _mm256_and_si256(area, carry_y));
        }
        // The first lane is where the walk has got to.
        walk = {_mm256_cvtsi256_si32(v_at), _mm256_cvtsi256_si32(v_rx), _mm256_cvtsi256_si32(v_ry)};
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

// A draw's triangles ready to sample, and the rows they span.
struct Draw {
    std::vector<TexelCorners> triangles;
    int first = 0, end = 0;   // rows
    int left = 0, right = 0;  // columns
};

bool prepare(const TexelSource& source, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
             int width, int height, Draw& draw) {
    draw.triangles.clear();
    if (!source.rgba || vertices.empty() || indices.size() % 3 != 0) return false;
    for (const SDL_Vertex& v : vertices)
        if (!colours_equal(v.color, vertices[0].color)) return false;
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
    draw.first = height;
    draw.end = 0;
    draw.left = width;
    draw.right = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        const SDL_Vertex* const v[3] = {&vertices[static_cast<size_t>(indices[i])],
                                        &vertices[static_cast<size_t>(indices[i + 1])],
                                        &vertices[static_cast<size_t>(indices[i + 2])]};
        TexelCorners c;
        if (!texel_corners(source, v, c)) return false;
        const SDL_Rect r = clipped(corner_bounds(c.d), 0, 0, width, height);
        if (r.w <= 0 || r.h <= 0) continue;
        draw.first = std::min(draw.first, r.y);
        draw.end = std::max(draw.end, r.y + r.h);
        draw.left = std::min(draw.left, r.x);
        draw.right = std::max(draw.right, r.x + r.w);
        draw.triangles.push_back(c);
    }
    return true;
}

}  // namespace

void texel_rows(const TexelSource& source, const TexelCorners& c, const SDL_Rect& clip,
                std::vector<uint32_t>& texels, TexelRow row, void* context) {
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
    const TexelStride stride = TexelStride::of(ux, uy, area, source.width);
    texels.resize(static_cast<size_t>(rect.w));
    for (int y = 0; y < rect.h; ++y, edges.next_row()) {
        int64_t from = 0, to = 0;
        edges.span(from, to);
        if (from >= to) continue;
        const int64_t w0 = at[0] + from * step_x[0], w1 = at[1] + from * step_x[1];
        const Quotient tx = floor_div(w0 * s20x + w1 * s21x + base_x, area);
        const Quotient ty = floor_div(w0 * s20y + w1 * s21y + base_y, area);
        TexelWalk walk{source.width * ty.q + tx.q, tx.r, ty.r};
        sample_row(source.rgba, stride, walk, to - from, texels.data());
        row(context, rect.y + y, rect.x + static_cast<int>(from), rect.x + static_cast<int>(to), texels.data());
    }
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

bool texel_cover(const TexelSource& source, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                 int width, int height, TexelCover& out) {
    out.spans.clear();
    out.one_colour = true;
    static Draw draw;
    if (!prepare(source, vertices, indices, width, height, draw)) return false;
    const Tint tint(vertices[0].color);
    static std::vector<uint32_t> texels;
    static std::vector<uint64_t> bits;
    bool any = false;
    uint32_t texel = 0;   // the first covering one
    for (const TexelCorners& c : draw.triangles)
        texel_rows(source, c, {0, draw.first, width, draw.end - draw.first}, texels, [&](int y, int from, int to, const uint32_t* row) {
            const int n = to - from;
            bits.assign(static_cast<size_t>(n + 63) / 64, 0);
            uint32_t any_bits = 0, all_bits = ~0u;
            cover_row(row, n, tint.least_alpha, bits.data(), any_bits, all_bits);
            if (any_bits == 0) return;   // a covering texel has some alpha
            for (int x = next_bit(bits, 0, n, true); x < n;) {
                const int end = next_bit(bits, x, n, false);
                out.spans.push_back({y, from + x, from + end});
                x = next_bit(bits, end, n, true);
            }
            if (!any) texel = any_bits;
            any = true;
            out.one_colour = out.one_colour && any_bits == all_bits && any_bits == texel;
        });
    out.colour = tint(texel);
    return true;
}

void texel_combine(const TexelSource& source, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                   const HeldPixels& held) {
    static Draw draw;
    if (!prepare(source, vertices, indices, held.width, held.height, draw) || draw.first >= draw.end) return;
    const Tint tint(vertices[0].color);
    static std::vector<uint32_t> texels;
    for (const TexelCorners& c : draw.triangles)
        texel_rows(source, c, {0, draw.first, held.width, draw.end - draw.first}, texels, [&](int y, int from, int to, uint32_t* tinted) {
            for (int x = from; x < to; ++x) tinted[x - from] = tint(tinted[x - from]);
            uint32_t* row = held.pixels + static_cast<size_t>(y) * held.width;
            blend_pixels(reinterpret_cast<const Uint8*>(tinted), reinterpret_cast<Uint8*>(row + from),
                         static_cast<size_t>(to - from));
            if (!held.alpha)
                for (int x = from; x < to; ++x) row[x] |= 0xFF000000u;
        });
    held_target_changed({draw.left, draw.first, draw.right - draw.left, draw.end - draw.first});
}

}  // namespace gm
