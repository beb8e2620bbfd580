#include "runtime/platform/cpu_composite.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/platform/blend.h"
#include "runtime/platform/blended_surface_copy.h"
#include "runtime/platform/counted_row.h"
#include "runtime/platform/held_target.h"
#include "runtime/platform/raster.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/shape_covers.h"
#include "runtime/platform/texel_spans.h"
#include "runtime/platform/texture_store.h"
#include "runtime/platform/triangle_blit.h"
#include "runtime/platform/triangle_edges.h"
#include "runtime/platform/triangle_union.h"
#include "runtime/platform/vertex_shapes.h"
#include "runtime/worker_pool.h"

namespace gm {

namespace {

struct Scratch {
    SDL_Texture* target = nullptr;   // a textured primitive drawn alone
    int width = 0;
    int height = 0;
    std::vector<uint32_t> drawn;     // its pixels, kept between draws
};
Scratch scratch;

bool ensure_scratch(SDL_Renderer* renderer, int w, int h) {
    if (scratch.target && scratch.width >= w && scratch.height >= h) return true;
    if (scratch.target) SDL_DestroyTexture(scratch.target);
    scratch.width = std::max(w, scratch.width);
    scratch.height = std::max(h, scratch.height);
    scratch.target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, scratch.width,
                                       scratch.height);
    return scratch.target != nullptr;
}

void opaque_alpha(const HeldPixels& held, int y, int from, int to) {
    if (held.alpha) return;
    uint32_t* row = held.pixels + static_cast<size_t>(y) * held.width;
    for (int x = from; x < to; ++x) row[x] |= 0xFF000000u;
}

bool colours_equal(SDL_Color a, SDL_Color b) { return std::memcmp(&a, &b, sizeof a) == 0; }

uint32_t argb(SDL_Color c) {
    return uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}

// SDL's software renderer fills some pairs of consecutive triangles as one rectangle in their
// place (blended, in a colour of its own; a pair on a line may be dropped). Seen drawing with it:
// it takes a pair when exactly two of the nine comparisons of their indices match (an index
// repeated counts each time; corners that only share a position never count), and the second
// triangle is such a half: two of its corners share an x and two a y, and either two corners fall
// together or one corner is its top left and one its bottom right. So a fan of four (a diamond)
// is filled as two rectangles, while a quad split along the other diagonal (a disc's middle band)
// is filled as triangles. Every consecutive pair is looked at, even where SDL would already have
// taken the one before into a rectangle: such shapes are left to it.
bool rectangle_half(std::span<const SDL_Vertex> vertices, const int* corners) {
    const SDL_FPoint p[3] = {vertices[static_cast<size_t>(corners[0])].position,
                             vertices[static_cast<size_t>(corners[1])].position,
                             vertices[static_cast<size_t>(corners[2])].position};
    const auto same = [](SDL_FPoint a, SDL_FPoint b) { return a.x == b.x && a.y == b.y; };
    if (!(p[0].x == p[1].x || p[1].x == p[2].x || p[0].x == p[2].x) ||
        !(p[0].y == p[1].y || p[1].y == p[2].y || p[0].y == p[2].y))
        return false;
    if (same(p[0], p[1]) || same(p[1], p[2]) || same(p[0], p[2])) return true;
    bool top_left = false, bottom_right = false;
    for (const SDL_FPoint& q : p) {
        top_left |= std::all_of(p, p + 3, [&](SDL_FPoint o) { return q.x <= o.x && q.y <= o.y; });
        bottom_right |= std::all_of(p, p + 3, [&](SDL_FPoint o) { return q.x >= o.x && q.y >= o.y; });
    }
    return top_left && bottom_right;
}

bool may_fill_as_rectangle(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    for (size_t i = 3; i + 2 < indices.size(); i += 3) {
        const int* before = indices.data() + i - 3;
        const int* now = indices.data() + i;
        int matches = 0;
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) matches += before[a] == now[b];
        if (matches == 2 && rectangle_half(vertices, now)) return true;
    }
    return false;
}

// Flat triangles that the CPU fills as SDL would: one colour, no pair it may fill as a rectangle.
bool flat_on_cpu(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    if (texture || indices.empty() || indices.size() % 3 != 0) return false;
    for (const SDL_Vertex& v : vertices)
        if (!colours_equal(v.color, vertices[0].color)) return false;
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
    return !may_fill_as_rectangle(vertices, indices);
}

// Every channel's result reads only that channel of the target (no destination alpha).
bool channels_apart(BlendFactors f) {
    auto apart = [](int factor) {
        return factor != bm_dest_alpha && factor != bm_inv_dest_alpha && factor != bm_src_alpha_sat;
    };
    return apart(f.src) && apart(f.dest);
}

void cover_waiting_sprites();

// A run of flat draws of one colour and blend: how many of them cover each pixel (a draw
// whose triangles overlap covers a pixel once, as the renderer would fill it once), and the
// blend repeated n times as a table per channel.
struct FlatRun {
    static constexpr int most_draws = 255;
    static_assert(most_draws <= 255, "a count must fit the bytes of the steps");
    static constexpr int64_t spread_pixels = 64 * 1024;   // fewer are done before the threads would wake
    static constexpr size_t spread_indices = 16 * 1024;   // of the shapes' triangles, likewise
    bool open = false;
    bool closing = false;   // its covers are being found ahead of its end: no draw joins it
    uint32_t colour = 0;
    BlendFactors factors;
    HeldPixels held;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // the pixels covered, [x0, x1) by [y0, y1)
    int draws = 0;
    // Spans of each row: +1 at the start, -1 past the end, in bytes that wrap round. A count
    // is never more than `most_draws`, so each one summed along a row comes out exact.
    std::vector<Uint8> steps;
    // Flat draws' shapes, whose spans not known from before are worked out as the run ends: the
    // draws over the worker threads, and each band of rows counted just before it is combined.
    ShapeCovers covers;
    static_assert(most_draws < ShapeCovers::most, "every shape of a run keeps its own cover");
    std::vector<ShapeCovers::Cover*> shapes;    // this run's, in order
    std::vector<ShapeCovers::Cover*> to_find;   // those whose spans are not known
    size_t indices_to_find = 0;

    // repeated[n - 1][channel * 256 + value]: the channel after n draws; for its colour and blend.
    std::vector<std::array<Uint8, 1024>> repeated;
    uint32_t repeated_colour = 0;
    BlendFactors repeated_factors{-1, -1};

    bool continues(uint32_t c, BlendFactors f, const HeldPixels& h) const {
        return open && !closing && c == colour && f.src == factors.src && f.dest == factors.dest &&
               h.pixels == held.pixels && draws < most_draws;
    }
    void start(uint32_t c, BlendFactors f, const HeldPixels& h) {
        open = true;
        closing = false;
        colour = c;
        factors = f;
        held = h;
        x0 = h.width;
        y0 = h.height;
        x1 = y1 = 0;
        draws = 0;
        covers.begin_batch();
        shapes.clear();
        to_find.clear();
        indices_to_find = 0;
        steps.resize(static_cast<size_t>(h.width + 1) * h.height);
        tables_up_to(1);   // with the blend in force now, which may change before the run ends
    }
    void add_shape(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
        const auto [cover, known] = covers.take(vertices, indices, held.width, held.height);
        shapes.push_back(cover);
        if (known) return;
        to_find.push_back(cover);
        indices_to_find += indices.size();
    }
    // The spans of shapes not known before, and the pixels all the shapes cover grown by them.
    void shape_spans() {
        for_row_bands(static_cast<int>(to_find.size()), 1, [&](int first, int end) {
            for (int k = first; k < end; ++k) ShapeCovers::fill_cover(*to_find[static_cast<size_t>(k)]);
        }, indices_to_find >= spread_indices);
        for (const ShapeCovers::Cover* cover : shapes) {
            if (cover->spans.empty()) continue;
            grow(cover->spans.front().y, cover->x0, cover->x1);
            grow(cover->spans.back().y, cover->x0, cover->x1);
        }
    }
    // The shapes' spans in rows [first, end).
    void cover_shapes(int first, int end) {
        for (const ShapeCovers::Cover* cover : shapes) {
            const std::vector<RowSpan>& spans = cover->spans;
            if (spans.empty() || spans.back().y < first || spans.front().y >= end) continue;
            // Mostly a span a row (a convex outline): the first of row `first` lies where one a
            // row puts it, or before.
            const auto guess = spans.begin() + std::clamp<ptrdiff_t>(first - spans.front().y, 0,
                                                                     static_cast<ptrdiff_t>(spans.size()) - 1);
            const auto below = [](const RowSpan& a, int y) { return a.y < y; };
            auto s = guess;
            if (guess->y < first) s = std::lower_bound(guess, spans.end(), first, below);
            else if (guess != spans.begin() && (guess - 1)->y >= first)
                s = std::lower_bound(spans.begin(), guess, first, below);
            for (; s != spans.end() && s->y < end; ++s) count(s->y, s->from, s->to);
        }
    }
    // A span that no other span of the same draw meets.
    void cover(int y, int from, int to) {
        count(y, from, to);
        grow(y, from, to);
    }
    void count(int y, int from, int to) {
        Uint8* step = steps.data() + static_cast<size_t>(y) * (held.width + 1);
        ++step[from];
        --step[to];
    }
    void grow(int y, int from, int to) {
        x0 = std::min(x0, from);
        x1 = std::max(x1, to);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y + 1);
    }
    void tables_up_to(int n) {
        if (repeated_colour != colour || repeated_factors.src != factors.src || repeated_factors.dest != factors.dest) {
            repeated.clear();
            repeated_colour = colour;
            repeated_factors = factors;
        }
        if (repeated.empty()) {
            // Each channel alone: a target pixel of four equal bytes gives every channel's answer.
            std::array<Uint8, 1024> once{};
            for (int v = 0; v < 256; ++v) {
                const uint32_t src = colour, dest = 0x01010101u * static_cast<uint32_t>(v);
                Uint8 s[4], d[4];
                std::memcpy(s, &src, 4);
                std::memcpy(d, &dest, 4);
                blend_pixels(s, d, 1);
                for (size_t ch = 0; ch < 4; ++ch) once[ch * 256 + static_cast<size_t>(v)] = d[ch];
            }
            repeated.push_back(once);
        }
        while (static_cast<int>(repeated.size()) < n) {
            const std::array<Uint8, 1024>& once = repeated.front();
            std::array<Uint8, 1024> next = repeated.back();
            for (size_t ch = 0; ch < 4; ++ch)
                for (size_t v = 0; v < 256; ++v) next[ch * 256 + v] = once[ch * 256 + next[ch * 256 + v]];
            repeated.push_back(next);
        }
    }
    void finish() {
        if (!open) return;
        cover_waiting_sprites();
        open = false;
        shape_spans();
        if (x1 <= x0 || y1 <= y0) return;
        // Rows to spread: the workers are called before the pixels are claimed, as those that
        // found the sprites' covers have gone back to sleep and take longer to wake than the claim.
        if (int64_t(x1 - x0) * (y1 - y0) >= spread_pixels) worker_pool_wake();
        // The pixels under the run, read only now; those a clear made known come unfilled.
        const HeldClaim claim = held_target_claim({x0, y0, x1 - x0, y1 - y0});
        if (!claim.held.pixels) {   // lost: only the counts are cleared away
            for (int y = y0; y < y1; ++y)
                std::fill_n(steps.data() + static_cast<size_t>(y) * (held.width + 1) + x0, x1 - x0 + 1, Uint8{0});
            return;
        }
        tables_up_to(draws);
        auto unfilled = [&](int tx, int ty) {
            return claim.unfilled && claim.unfilled[static_cast<size_t>(ty) * claim.columns + tx];
        };
        CountedBlend blend{repeated.data(), 0, nullptr, held.alpha ? 0 : 0xFF000000u};
        // Most pixels under a run are alike (a surface cleared to one colour): the answer for
        // that pixel after each count of draws, found once.
        blend.usual = unfilled(x0 / held_tile, y0 / held_tile) ? claim.known_pixel
                                                               : held.pixels[static_cast<size_t>(y0) * held.width + x0];
        std::array<uint32_t, most_draws + 1> usual_after{};
        usual_after[0] = blend.usual;   // no draw over it
        for (int n = 1; n <= draws; ++n)
            usual_after[static_cast<size_t>(n)] = counted_look_up(blend, static_cast<uint8_t>(n), blend.usual);
        blend.usual_after = usual_after.data();
        const SDL_Rect& tiles = claim.tiles;
        const int first_tile = tiles.x / held_tile, end_tile = (tiles.x + tiles.w + held_tile - 1) / held_tile;
        // Rows apart from one another: a band of them to each worker thread.
        for_row_bands(tiles.h, 16, [&](int first, int end_row) {
            cover_shapes(std::max(y0, tiles.y + first), std::min(y1, tiles.y + end_row));
            for (int y = tiles.y + first; y < tiles.y + end_row; ++y) {
                uint32_t* row = held.pixels + static_cast<size_t>(y) * held.width;
                const int ty = y / held_tile;
                const bool counted = y >= y0 && y < y1;
                // Unfilled pixels that no count reaches take the clear's pixel.
                for (int tx = first_tile; tx < end_tile; ++tx) {
                    if (!unfilled(tx, ty)) continue;
                    const int from = tx * held_tile, to = std::min(from + held_tile, held.width);
                    if (!counted) fill_pixels(row + from, to - from, claim.known_pixel);
                    else {
                        if (from < x0) fill_pixels(row + from, std::min(to, x0) - from, claim.known_pixel);
                        if (to > x1) fill_pixels(row + std::max(from, x1), to - std::max(from, x1), claim.known_pixel);
                    }
                }
                if (!counted) continue;
                // Along the row in stretches of tiles alike, unfilled (written unread) or not.
                Uint8* step = steps.data() + static_cast<size_t>(y) * (held.width + 1);
                Uint8 whole = 0;
                for (int from = x0; from < x1;) {
                    const bool fresh = unfilled(from / held_tile, ty);
                    int to = std::min(x1, (from / held_tile + 1) * held_tile);
                    while (to < x1 && unfilled(to / held_tile, ty) == fresh) to = std::min(x1, to + held_tile);
                    whole = counted_row(blend, step + from, row + from, to - from, whole, fresh);
                    from = to;
                }
                step[x1] = 0;
            }
        }, static_cast<int64_t>(tiles.w) * tiles.h >= spread_pixels);
        held_target_changed({x0, y0, x1 - x0, y1 - y0});
    }

    static void fill_pixels(uint32_t* px, int count, uint32_t p) {
        const __m128i four = _mm_set1_epi32(static_cast<int>(p));
        int i = 0;
        for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i), four);
        for (; i < count; ++i) px[i] = p;
    }
};
FlatRun run;

void finish_run() { run.finish(); }

void flat_draw(std::span<const SDL_Vertex> vertices, std::span<const int> indices, const HeldPixels& held,
               const SDL_Rect& bounds) {
    const SDL_Color c = vertices[0].color;
    if (c.a == 0) return;   // a source without alpha covers nothing
    const uint32_t colour = argb(c);
    const BlendFactors factors = blend_current();
    if (channels_apart(factors)) {
        if (!run.continues(colour, factors, held)) {
            run.finish();
            run.start(colour, factors, held);
        }
        ++run.draws;
        run.add_shape(vertices, indices);
        return;
    }
    run.finish();
    if (!held_target_pixels(bounds).pixels) return;
    static std::vector<uint32_t> source;
    source.assign(static_cast<size_t>(held.width), colour);
    for_each_triangle_span(vertices, indices, held.width, held.height, [&](int y, int from, int to) {
        uint32_t* row = held.pixels + static_cast<size_t>(y) * held.width;
        blend_pixels(reinterpret_cast<const Uint8*>(source.data()), reinterpret_cast<Uint8*>(row + from),
                     static_cast<size_t>(to - from));
        opaque_alpha(held, y, from, to);
        held_target_changed({from, y, to - from, 1});
    });
}

// Covers found before, for sprites drawn again just as they were: the same picture, corners and
// texels, in a target of the same size (a light that stays put takes the same pixels each
// frame). A draw's cover is kept only once it has been seen in an earlier batch: one that moves
// every frame (a light turning) is never copied. The least lately used goes first.
struct KnownCovers {
    static constexpr size_t most = 128;
    struct Cover {
        uint64_t picture = 0;
        int width = 0, height = 0;
        std::vector<TexelCorners> triangles;
        bool kept = false;   // `spans` hold its cover; else the draw has only been seen
        std::vector<RowSpan> spans;
        uint64_t used = 0;   // the last batch that took it
    };
    std::vector<Cover> covers;
    uint64_t batch = 0;
    static constexpr size_t none = ~size_t(0);

    static bool same(const std::vector<TexelCorners>& a, const std::vector<TexelCorners>& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(TexelCorners)) == 0;
    }
    // Which cover is the draw's, kept or only seen; `none` when none is.
    size_t find(uint64_t picture, int width, int height, const TexelDraw& draw) {
        for (size_t i = 0; i < covers.size(); ++i) {
            Cover& c = covers[i];
            if (c.picture == picture && c.width == width && c.height == height && same(c.triangles, draw.triangles)) {
                c.used = batch;
                return i;
            }
        }
        return none;
    }
    // The draw seen for the first time; nothing when every one is taken by this batch.
    void see(uint64_t picture, int width, int height, const TexelDraw& draw) {
        Cover* slot = nullptr;
        if (covers.size() < most) slot = &covers.emplace_back();
        else {
            slot = &*std::min_element(covers.begin(), covers.end(),
                                      [](const Cover& a, const Cover& b) { return a.used < b.used; });
            if (slot->used == batch) return;
        }
        slot->picture = picture;
        slot->width = width;
        slot->height = height;
        slot->triangles = draw.triangles;
        slot->kept = false;
        slot->spans.clear();
        slot->used = batch;
    }
};

// Sprites of one colour in the open run whose pixels are not yet counted: each alone is too
// small to share over the worker threads, so the covers not known before are found together as
// the run ends, a band of rows across all of them to each thread, which counts them into the
// run's rows of that band. Their texels stay put meanwhile: a sprite's pixels are replaced only
// as the game registers its assets.
struct WaitingSprites {
    static constexpr int band_rows = 2 * cover_tile;
    struct Sprite {
        TexelDraw draw;
        uint64_t picture = 0;
        size_t known = KnownCovers::none;   // the cover found or seen before
        bool found_now = false;             // its cover is found in this batch
    };
    std::vector<Sprite> sprites;   // the first `count` wait; the rest keep their storage
    size_t count = 0;
    int64_t pixels = 0;            // of the bounds of those whose covers are to be found
    int width = 0, height = 0;     // of the target
    KnownCovers known;
    // A band's spans of the sprites whose covers are kept, each sprite's after one another, and
    // the pixels the band's spans cover; apart in memory from the other bands' as the threads
    // fill them side by side.
    struct alignas(64) Band {
        std::vector<RowSpan> spans;
        std::vector<size_t> ends;   // of each sprite found, in turn
        int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    };
    std::vector<Band> bands;
    std::vector<size_t> found;     // the sprites whose covers are found now
    std::vector<uint8_t> keeps;    // of each found: its cover is to be kept
    std::vector<int64_t> weights;  // of each band of rows
    std::vector<int> order;        // the bands, heaviest first
    bool covering = false;         // the bands' covers are being found
    FlatRun* covering_into = nullptr;
    int covering_first = 0;        // the row the bands begin at
    int covering_rows = 0;         // from there

    // A sprite whose cover is to be found counts towards the batch's pixels; once they are
    // enough to spread, the workers are called, so that they are awake when the batch is covered.
    void add(TexelDraw& draw, uint64_t picture, int target_width, int target_height) {
        if (count == sprites.size()) sprites.emplace_back();
        Sprite& sprite = sprites[count++];
        std::swap(sprite.draw, draw);
        sprite.picture = picture;
        width = target_width;
        height = target_height;
        sprite.known = known.find(sprite.picture, width, height, sprite.draw);
        sprite.found_now = sprite.known == KnownCovers::none || !known.covers[sprite.known].kept;
        if (!sprite.found_now) return;
        const bool spread_before = pixels >= FlatRun::spread_pixels;
        pixels += int64_t(sprite.draw.bounds.w) * sprite.draw.bounds.h;
        if (!spread_before && pixels >= FlatRun::spread_pixels) worker_pool_wake();
    }
    // The bands of rows from `first` in the order the threads take them: the most pixels of the
    // sprites' bounds first, so that the last ones taken are short (a light's middle has all of
    // its sprites over it).
    void order_heaviest_first(int first) {
        weights.assign(bands.size(), 0);
        for (size_t i : found) {
            const SDL_Rect& b = sprites[i].draw.bounds;
            for (int y = b.y - first; y < b.y - first + b.h;) {
                const int band_end = (y / band_rows + 1) * band_rows;
                weights[static_cast<size_t>(y / band_rows)] += int64_t(std::min(band_end, b.y - first + b.h) - y) * b.w;
                y = band_end;
            }
        }
        order.resize(bands.size());
        for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return weights[static_cast<size_t>(a)] > weights[static_cast<size_t>(b)];
        });
    }
    // The found sprites' spans in rows [first + from, first + to), counted into the run.
    void cover_band(FlatRun& into, int first, int from, int to) {
        Band& band = bands[static_cast<size_t>(from / band_rows)];
        band.spans.clear();
        band.ends.clear();
        band.x0 = width;
        band.y0 = height;
        band.x1 = band.y1 = 0;
        for (size_t k = 0; k < found.size(); ++k) {
            const size_t start = band.spans.size();
            texel_draw_cover(sprites[found[k]].draw, first + from, first + to, band.spans);
            for (size_t s = start; s < band.spans.size(); ++s) {
                const RowSpan& span = band.spans[s];
                into.count(span.y, span.from, span.to);
                band.x0 = std::min(band.x0, span.from);
                band.x1 = std::max(band.x1, span.to);
                band.y0 = std::min(band.y0, span.y);
                band.y1 = std::max(band.y1, span.y + 1);
            }
            if (!keeps[k]) band.spans.resize(start);
            band.ends.push_back(band.spans.size());
        }
    }
    // The found sprites' covers start being found over the worker threads: cover() waits for them.
    void start_cover(FlatRun& into) {
        if (count == 0 || covering) return;
        found.clear();
        keeps.clear();
        int first = height, end = 0;
        for (size_t i = 0; i < count; ++i) {
            Sprite& sprite = sprites[i];
            if (!sprite.found_now) continue;
            const SDL_Rect& b = sprite.draw.bounds;
            first = std::min(first, b.y);
            end = std::max(end, b.y + b.h);
            found.push_back(i);
            keeps.push_back(sprite.known != KnownCovers::none);
        }
        // Bands begin on whole bands of the target, so that none splits a tile of a cover.
        first -= first % band_rows;
        const int rows = std::max(end - first, 0);
        bands.resize(static_cast<size_t>((rows + band_rows - 1) / band_rows));
        order_heaviest_first(first);
        covering_into = &into;
        covering_first = first;
        covering_rows = rows;
        covering = true;
        worker_pool_start(rows, band_rows, cover_taken, this, pixels >= FlatRun::spread_pixels);
    }
    static void cover_taken(void* self, int taken, int) {
        auto& w = *static_cast<WaitingSprites*>(self);
        const int from = w.order[static_cast<size_t>(taken / band_rows)] * band_rows;
        w.cover_band(*w.covering_into, w.covering_first, from, std::min(w.covering_rows, from + band_rows));
    }
    void cover(FlatRun& into) {
        start_cover(into);
        if (!covering) return;
        worker_pool_finish();
        covering = false;
        for (const Band& band : bands)
            if (band.x0 < band.x1) {
                into.grow(band.y0, band.x0, band.x1);
                into.grow(band.y1 - 1, band.x0, band.x1);
            }
        for (size_t k = 0; k < found.size(); ++k) {
            Sprite& sprite = sprites[found[k]];
            if (!keeps[k]) {
                known.see(sprite.picture, width, height, sprite.draw);
                continue;
            }
            KnownCovers::Cover& cover = known.covers[sprite.known];
            if (cover.kept) continue;   // the same draw twice in the batch
            for (const Band& band : bands) {
                const auto from = band.spans.begin() + static_cast<ptrdiff_t>(k == 0 ? 0 : band.ends[k - 1]);
                cover.spans.insert(cover.spans.end(), from, band.spans.begin() + static_cast<ptrdiff_t>(band.ends[k]));
            }
            cover.kept = true;
        }
        for (size_t i = 0; i < count; ++i)
            if (!sprites[i].found_now)
                for (const RowSpan& s : known.covers[sprites[i].known].spans) into.cover(s.y, s.from, s.to);
        count = 0;
        pixels = 0;
        ++known.batch;
    }
};
WaitingSprites waiting;

void cover_waiting_sprites() { waiting.cover(run); }

}  // namespace

bool composite_find_covers_ahead() {
    if (!run.open) return false;
    run.closing = true;
    waiting.start_cover(run);
    return waiting.covering;
}

namespace {

// Textured triangles that the software renderer draws one by one, from pixels the texture
// store knows, combined on the CPU texel by texel. A draw whose changed pixels all take one
// tinted texel is that colour over them and joins a run of flat draws like any other: one whose
// texture is of one colour waits in the run for its cover, any other joins once its cover is
// found.
bool textured_draw(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                   const HeldPixels& held, const SDL_Rect& bounds) {
    if (!texture || !sdl_context().software || !drawn_as_triangles(vertices, indices) ||
        !triangles_apart(vertices, indices))
        return false;
    const TexturePixels pixels = texture_pixels(texture);
    const TexelSource source{pixels.rgba, pixels.width, pixels.height, pixels.lit, pixels.reach_blocks, pixels.reach};
    const BlendFactors factors = blend_current();
    uint32_t colour = 0;
    static TexelDraw one_colour;
    static TexelCover cover;
    const bool waits = pixels.lit && channels_apart(factors);
    if (waits) {
        if (!texel_draw(source, vertices, indices, held.width, held.height, one_colour)) return false;
        if (one_colour.triangles.empty() || (pixels.colour & 0xFF) < one_colour.least_alpha) return true;
        colour = tinted_texel(vertices[0].color, pixels.colour);
    } else {
        if (!texel_cover(source, vertices, indices, held.width, held.height, cover)) return false;
        if (cover.spans.empty()) return true;
        if (!cover.one_colour || !channels_apart(factors)) {
            run.finish();
            if (held_target_pixels(bounds).pixels) texel_combine(source, vertices, indices, held);
            return true;
        }
        colour = cover.colour;
    }
    if (!run.continues(colour, factors, held)) {
        run.finish();
        run.start(colour, factors, held);
    }
    ++run.draws;
    if (waits) waiting.add(one_colour, pixels.serial, held.width, held.height);
    else
        for (const RowSpan& s : cover.spans) run.cover(s.y, s.from, s.to);
    return true;
}

// Pixels drawn alone into `area` of the held ones, cleared first, combined with them.
void combine_alone(const std::vector<uint32_t>& drawn, const SDL_Rect& area, const HeldPixels& held) {
    for (int y = 0; y < area.h; ++y) {
        uint32_t* row = held.pixels + static_cast<size_t>(area.y + y) * held.width + area.x;
        blend_pixels(reinterpret_cast<const Uint8*>(drawn.data() + static_cast<size_t>(y) * area.w),
                     reinterpret_cast<Uint8*>(row), static_cast<size_t>(area.w));
        opaque_alpha(held, area.y + y, area.x, area.x + area.w);
    }
    held_target_changed(area);
}

// A quad that the software renderer copies as a rectangle (upright, or turned half round) drawn
// alone on the CPU as that copy draws it. Pixels of no alpha are not covered; those that are
// all take one colour or are combined at once. A quad on whole pixels is handed to the renderer
// as a copy of texels rounded to whole ones (see raster.h), where it would cut them: the same
// copy only when its texel corners are whole already; any other is left to the renderer.
bool copied_draw(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                 const HeldPixels& held, const SDL_Rect& bounds) {
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    int tw = 0, th = 0;
    if (!texture || !sdl_context().software || SDL_GetTextureScaleMode(texture, &scale) != 0 ||
        scale != SDL_ScaleModeNearest || SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0)
        return false;
    auto whole_texel = [](float v, int size) { return double(v) * size == std::floor(double(v) * size); };
    const bool on_whole_pixels = std::all_of(vertices.begin(), vertices.end(), [&](const SDL_Vertex& v) {
        return whole_pixel(v.position.x) && whole_pixel(v.position.y);
    });
    const bool on_whole_texels = std::all_of(vertices.begin(), vertices.end(), [&](const SDL_Vertex& v) {
        return whole_texel(v.tex_coord.x, tw) && whole_texel(v.tex_coord.y, th);
    });
    QuadCopy copy;
    if ((on_whole_pixels && !on_whole_texels) || !quad_copy(vertices, indices, tw, th, held.width, held.height, copy))
        return false;
    const TexturePixels pixels = texture_pixels(texture);
    if (!pixels.rgba || bounds.w <= 0 || bounds.h <= 0) return false;
    const TexelSource source{pixels.rgba, pixels.width, pixels.height};
    static std::vector<RowSpan> spans;
    spans.clear();
    uint32_t colour = 0;
    bool one_colour = true;
    static std::vector<uint32_t> drawn;
    const BlendFactors factors = blend_current();
    if (pixels.lit && channels_apart(factors)) {
        // One colour where the texels have alpha: a pixel is covered when its texel is lit, and
        // rows that take one row of texels are covered alike.
        static CopyTexels texels;
        if (!copy_alone_texels(source, copy, held.width, held.height, bounds, texels)) return false;
        colour = tinted_texel(vertices[0].color, pixels.colour);
        if ((colour >> 24) == 0) return true;
        const SDL_Rect& on = texels.on;
        // The columns' texels run one way (back when mirrored): the pixels that take the texels
        // [t0, t1) of a row are those from edge[t0] to edge[t1] (mirrored: edge[t1] to edge[t0]),
        // edge[t] the first pixel whose texel lies at or past t (mirrored: before t).
        static std::vector<int> edge;
        const int t_first = copy.from.x, t_end = copy.from.x + copy.from.w;
        edge.assign(static_cast<size_t>(copy.from.w) + 1, on.w);
        for (int x = on.w - 1; x >= 0; --x) {
            const int t = texels.columns[static_cast<size_t>(x)] - t_first + (copy.mirror_x ? 1 : 0);
            edge[static_cast<size_t>(t)] = x;
        }
        if (copy.mirror_x)
            for (int t = 1; t <= copy.from.w; ++t)
                edge[static_cast<size_t>(t)] = std::min(edge[static_cast<size_t>(t)], edge[static_cast<size_t>(t) - 1]);
        else
            for (int t = copy.from.w - 1; t >= 0; --t)
                edge[static_cast<size_t>(t)] = std::min(edge[static_cast<size_t>(t)], edge[static_cast<size_t>(t) + 1]);
        // The first texel from `at` on, before `end`, that is lit (or not).
        auto next = [&](size_t at, size_t end, bool lit) {
            while (at < end) {
                const uint32_t word = lit ? pixels.lit[at / 32] : ~pixels.lit[at / 32];
                const uint32_t ahead = word >> (at % 32);
                if (ahead) return std::min(end, at + static_cast<size_t>(__builtin_ctz(ahead)));
                at += 32 - at % 32;
            }
            return end;
        };
        size_t row_spans = 0;   // where the spans of the row before begin
        for (int y = 0; y < on.h; ++y) {
            const int ty = texels.rows[static_cast<size_t>(y)];
            const size_t start = spans.size();
            if (y > 0 && ty == texels.rows[static_cast<size_t>(y) - 1]) {
                for (size_t k = row_spans; k < start; ++k) spans.push_back({on.y + y, spans[k].from, spans[k].to});
            } else {
                const size_t first = static_cast<size_t>(ty) * static_cast<size_t>(pixels.width);
                const size_t end = first + static_cast<size_t>(t_end);
                for (size_t t0 = next(first + static_cast<size_t>(t_first), end, true); t0 < end;) {
                    const size_t t1 = next(t0, end, false);
                    const size_t a = t0 - first - static_cast<size_t>(t_first), b = t1 - first - static_cast<size_t>(t_first);
                    const int from = copy.mirror_x ? edge[b] : edge[a], to = copy.mirror_x ? edge[a] : edge[b];
                    if (from < to) spans.push_back({on.y + y, on.x + from, on.x + to});
                    t0 = next(t1, end, true);
                }
                // Mirrored, the runs come right to left: the row's spans go left to right.
                if (copy.mirror_x) std::reverse(spans.begin() + static_cast<ptrdiff_t>(start), spans.end());
            }
            row_spans = start;
        }
    } else {
        drawn.assign(static_cast<size_t>(bounds.w) * bounds.h, 0);
        BlitTarget out{drawn.data(), bounds.w, bounds.w, bounds.h, true, bounds.x, bounds.y, 0};
        if (!copy_alone(source, copy, vertices[0].color, held.width, held.height, out)) return false;
        for (int y = 0; y < bounds.h; ++y) {
            const uint32_t* row = drawn.data() + static_cast<size_t>(y) * bounds.w;
            for (int x = 0; x < bounds.w;) {
                if ((row[x] >> 24) == 0) {
                    ++x;
                    continue;
                }
                const int from = x;
                if (spans.empty()) colour = row[x];
                for (; x < bounds.w && (row[x] >> 24) != 0; ++x) one_colour = one_colour && row[x] == colour;
                spans.push_back({bounds.y + y, bounds.x + from, bounds.x + x});
            }
        }
    }
    if (spans.empty()) return true;
    if (!one_colour || !channels_apart(factors)) {
        run.finish();
        if (held_target_pixels(bounds).pixels) combine_alone(drawn, bounds, held);
        return true;
    }
    if (!run.continues(colour, factors, held)) {
        run.finish();
        run.start(colour, factors, held);
    }
    ++run.draws;
    for (const RowSpan& s : spans) run.cover(s.y, s.from, s.to);
    return true;
}

// The renderer draws the primitive alone; its pixels then combine with the held ones.
void drawn_alone(SDL_Renderer* renderer, SDL_Texture* texture, std::span<SDL_Vertex> vertices,
                 std::span<const int> indices, const HeldPixels& held) {
    run.finish();
    const SDL_Rect area = vertex_bounds(vertices, held.width, held.height);
    if (area.w <= 0 || area.h <= 0 || !ensure_scratch(renderer, held.width, held.height)) return;
    SDL_SetRenderTarget(renderer, scratch.target);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer, &area);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    render_geometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                    static_cast<int>(indices.size()));
    scratch.drawn.resize(static_cast<size_t>(area.w) * area.h);
    SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, scratch.drawn.data(), area.w * 4);
    combine_alone(scratch.drawn, area, held);
}

}  // namespace

void composite_on_cpu(SDL_Texture* texture, std::span<SDL_Vertex> vertices, std::span<const int> indices) {
    // A surface combined over adds still waiting lands with them, the target gone over once.
    if (blend_surface_copy_with_waiting_adds(texture, vertices, indices)) return;
    SDL_Renderer* renderer = sdl_context().renderer;
    held_target_set_finisher(finish_run);
    const DrawTarget& target = target_current();
    const SDL_Rect bounds = vertex_bounds(vertices, target.width, target.height);
    // No pixel is read here: a draw that joins a run reads them as the run ends, any other
    // reads its bounds just before it combines.
    const HeldPixels held = held_target_pixels(SDL_Rect{});
    if (!renderer || !held.pixels) return;
    if (flat_on_cpu(texture, vertices, indices)) flat_draw(vertices, indices, held, bounds);
    else if (!textured_draw(texture, vertices, indices, held, bounds) &&
             !copied_draw(texture, vertices, indices, held, bounds)) {
        run.finish();
        if (!held_target_pixels(bounds).pixels) return;
        if (!blend_surface_copy_on_cpu(texture, vertices, indices, held))
            drawn_alone(renderer, texture, vertices, indices, held);
    }
}

bool flat_filled_as_triangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    return flat_on_cpu(nullptr, vertices, indices);
}

void cpu_composite_release() {
    held_target_release();
    if (scratch.target) SDL_DestroyTexture(scratch.target);
    scratch = {};
}

}  // namespace gm
