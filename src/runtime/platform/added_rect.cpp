#include "runtime/platform/added_rect.h"

#include <immintrin.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "runtime/platform/byte_lanes.h"
#include "runtime/platform/held_target.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/texture_texels.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/worker_pool.h"

namespace gm {

namespace {

// One texel added as SDL adds it: tinted, scaled by its tinted alpha, added with saturation.
uint32_t add_one(uint32_t texel, uint32_t dest, SDL_Color tint) {
    const uint32_t a = (texel >> 24) * tint.a / 255;
    const auto channel = [&](int shift, uint32_t by) {
        const uint32_t added = ((texel >> shift) & 0xFF) * by / 255 * a / 255 + ((dest >> shift) & 0xFF);
        return (added > 255 ? 255 : added) << shift;
    };
    return channel(16, tint.r) | channel(8, tint.g) | channel(0, tint.b) | (dest & 0xFF000000u);
}

// x / 255, truncated, for x up to 255 × 255.
__m128i div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Two texels' channels as 16-bit lanes, tinted and scaled by their alpha.
__m128i premultiplied(__m128i channels, __m128i tint) {
    const __m128i tinted = div255(_mm_mullo_epi16(channels, tint));
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, 0xFF), 0xFF);
    return div255(_mm_mullo_epi16(tinted, alpha));
}

void add_row_sse2(const uint32_t* from, const uint32_t* onto, uint32_t* to, int w, SDL_Color c) {
    const __m128i tint = _mm_setr_epi16(c.b, c.g, c.r, c.a, c.b, c.g, c.r, c.a);
    const __m128i zero = _mm_setzero_si128(), colour = _mm_set1_epi32(0x00FFFFFF);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const bool white = c.r == 255 && c.g == 255 && c.b == 255, untinted = white && c.a == 255;
    const __m128i fade = _mm_set1_epi16(c.a);
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        // Untinted opaque texels are added as they are: every scaling step leaves them unchanged.
        const bool all_opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(texels, opaque), opaque)) == 0xFFFF;
        __m128i added;
        if (all_opaque && untinted) added = texels;
        // Opaque texels under a white tint are scaled by the tint's alpha alone: c·255/255 is c.
        else if (all_opaque && white)
            added = _mm_packus_epi16(div255(_mm_mullo_epi16(_mm_unpacklo_epi8(texels, zero), fade)),
                                     div255(_mm_mullo_epi16(_mm_unpackhi_epi8(texels, zero), fade)));
        else
            added = _mm_packus_epi16(premultiplied(_mm_unpacklo_epi8(texels, zero), tint),
                                     premultiplied(_mm_unpackhi_epi8(texels, zero), tint));
        const __m128i ground = _mm_loadu_si128(reinterpret_cast<const __m128i*>(onto + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_adds_epu8(ground, _mm_and_si128(added, colour)));
    }
    for (; x < w; ++x) to[x] = add_one(from[x], onto[x], c);
}

__attribute__((target("avx2"))) __m256i div255_avx2(__m256i x) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

__attribute__((target("avx2"))) __m256i premultiplied_avx2(__m256i channels, __m256i tint) {
    const __m256i tinted = div255_avx2(_mm256_mullo_epi16(channels, tint));
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(tinted, 0xFF), 0xFF);
    return div255_avx2(_mm256_mullo_epi16(tinted, alpha));
}

__attribute__((target("avx2"))) void add_row_avx2(const uint32_t* from, const uint32_t* onto, uint32_t* to, int w,
                                                  SDL_Color c) {
    const __m256i tint = _mm256_setr_epi16(c.b, c.g, c.r, c.a, c.b, c.g, c.r, c.a, c.b, c.g, c.r, c.a, c.b, c.g, c.r, c.a);
    const __m256i zero = _mm256_setzero_si256(), colour = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const bool white = c.r == 255 && c.g == 255 && c.b == 255, untinted = white && c.a == 255;
    const __m256i fade = _mm256_set1_epi16(c.a);
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        const __m256i texels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
        // Untinted opaque texels are added as they are: every scaling step leaves them unchanged.
        // Unpacking and packing both work within each 16-byte half: the texels come back in order.
        const bool all_opaque =
            _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(texels, opaque), opaque)) == -1;
        __m256i added;
        if (all_opaque && untinted) added = texels;
        // Opaque texels under a white tint are scaled by the tint's alpha alone: c·255/255 is c.
        else if (all_opaque && white)
            added = _mm256_packus_epi16(div255_avx2(_mm256_mullo_epi16(_mm256_unpacklo_epi8(texels, zero), fade)),
                                        div255_avx2(_mm256_mullo_epi16(_mm256_unpackhi_epi8(texels, zero), fade)));
        else
            added = _mm256_packus_epi16(premultiplied_avx2(_mm256_unpacklo_epi8(texels, zero), tint),
                                        premultiplied_avx2(_mm256_unpackhi_epi8(texels, zero), tint));
        const __m256i ground = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(onto + x));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x), _mm256_adds_epu8(ground, _mm256_and_si256(added, colour)));
    }
    for (; x < w; ++x) to[x] = add_one(from[x], onto[x], c);
}

__attribute__((target("avx512f,avx512bw"))) __m512i div255_avx512(__m512i x) {
    return _mm512_srli_epi16(_mm512_add_epi16(_mm512_add_epi16(x, _mm512_set1_epi16(1)), _mm512_srli_epi16(x, 8)), 8);
}

__attribute__((target("avx512f,avx512bw"))) __m512i premultiplied_avx512(__m512i channels, __m512i tint) {
    const __m512i tinted = div255_avx512(_mm512_mullo_epi16(channels, tint));
    const __m512i alpha = _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(tinted, 0xFF), 0xFF);
    return div255_avx512(_mm512_mullo_epi16(tinted, alpha));
}

// The 32-byte form widened to 64: 16 texels a step, the rest 8 at a time and then one by one.
__attribute__((target("avx512f,avx512bw"))) void add_row_avx512(const uint32_t* from, const uint32_t* onto, uint32_t* to, int w, SDL_Color c) {
    // b, g, r, a for each texel
    const __m512i tint = _mm512_set1_epi64(static_cast<long long>(static_cast<uint64_t>(c.a) << 48 |
                                                                  static_cast<uint64_t>(c.r) << 32 | c.g << 16 | c.b));
    const __m512i zero = _mm512_setzero_si512(), colour = _mm512_set1_epi32(0x00FFFFFF);
    const __m512i opaque = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    const bool white = c.r == 255 && c.g == 255 && c.b == 255, untinted = white && c.a == 255;
    const __m512i fade = _mm512_set1_epi16(c.a);
    int x = 0;
    for (; x + 16 <= w; x += 16) {
        const __m512i texels = _mm512_loadu_si512(from + x);
        // Untinted opaque texels are added as they are: every scaling step leaves them unchanged.
        // Unpacking and packing both work within each 16-byte quarter: the texels come back in order.
        const bool all_opaque = _mm512_cmpneq_epi32_mask(_mm512_and_si512(texels, opaque), opaque) == 0;
        __m512i added;
        if (all_opaque && untinted) added = texels;
        // Opaque texels under a white tint are scaled by the tint's alpha alone: c·255/255 is c.
        else if (all_opaque && white)
            added = _mm512_packus_epi16(div255_avx512(_mm512_mullo_epi16(_mm512_unpacklo_epi8(texels, zero), fade)),
                                        div255_avx512(_mm512_mullo_epi16(_mm512_unpackhi_epi8(texels, zero), fade)));
        else
            added = _mm512_packus_epi16(premultiplied_avx512(_mm512_unpacklo_epi8(texels, zero), tint),
                                        premultiplied_avx512(_mm512_unpackhi_epi8(texels, zero), tint));
        const __m512i ground = _mm512_loadu_si512(onto + x);
        _mm512_storeu_si512(to + x, _mm512_adds_epu8(ground, _mm512_and_si512(added, colour)));
    }
    add_row_avx2(from + x, onto + x, to + x, w - x, c);
}

void add_row_plain(const uint32_t* from, const uint32_t* onto, uint32_t* to, int w, SDL_Color c) {
    for (int x = 0; x < w; ++x) to[x] = add_one(from[x], onto[x], c);
}

// Each reads the texels `from`, the pixels they land on `onto`, and writes `to`.
using AddRow = void (*)(const uint32_t*, const uint32_t*, uint32_t*, int, SDL_Color);
AddRow add_row_in(ByteLanes lanes) {
    switch (lanes) {
    case ByteLanes::avx512: return add_row_avx512;
    case ByteLanes::avx2: return add_row_avx2;
    case ByteLanes::sse2: return add_row_sse2;
    case ByteLanes::plain: break;
    }
    return add_row_plain;
}

// Rows go to the worker pool in bands of this many; bands of a small rectangle stay on the caller.
constexpr int band_rows = 32;
constexpr int spread_from_pixels = 1 << 18;

// The rows of the band a thread is writing for add_written_rows_on_cpu.
thread_local std::vector<uint32_t> band_texels;

bool readable(Uint32 format) { return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888; }

// Adds of kept texels wait to land together (held_target_set_finisher): a light map's adds then
// go over its rows once, every add of a row in its order, spread over the threads, and tiles
// still holding a clear are filled as their rows are reached rather than first. Saturating adds of
// what each texel gives commute, but the order is kept regardless.
struct WaitingAdd {
    const uint32_t* texels;   // the texel landing on the area's first pixel
    int pitch;
    SDL_Rect area;            // inside the target
    SDL_Color tint;
    SDL_Texture* source;
};
std::vector<WaitingAdd> waiting;
SDL_Texture* waiting_onto = nullptr;   // the target they wait on

// Adds claimed as their target was let go and owed to its kept pixels (held_target_owe): a light
// map's rows then land just before its blur reads them, on the thread that blurs them, while they
// are in its cache, rather than in a pass of their own whose rows the blur reads back cold.
struct OwedAdds {
    std::vector<WaitingAdd> adds;   // empty: none owed
    SDL_Texture* onto = nullptr;
    HeldClaim claim;
    std::vector<uint8_t> unfilled;  // the claim's, kept past the held copy's next claim
    std::vector<uint8_t> landed;    // by row of the claim's tiles
    bool spread = false;
};
OwedAdds owed;

// A pass's rows added onto a clear, worked out only when they are read (add_rows_later): a light
// map blurred down is then worked out on the workers while the view it is added to and multiplied
// over is read back on this thread, rather than in a pass of its own before.
struct RowsLater {
    ShaderRowsOnDemand rows;          // empty: none wait
    SDL_Texture* onto = nullptr;
    SDL_Texture* reading = nullptr;   // whose kept pixels the pass reads
    HeldPixels held;
    SDL_Rect area{};                  // inside the target
    int texels_x = 0, texels_y = 0;   // the output texel landing on the area's first pixel
    int row_texels = 0;               // the output's width
    std::vector<uint32_t> ground;     // a row of the clear they land on
    bool owed = false;                // left owed to the target's kept pixels as it was let go
};
RowsLater later;

// Rows [first, end) of the area, worked out and added; each band's on the thread it falls to.
void land_later_band(void*, int first, int end) {
    const size_t row_texels = static_cast<size_t>(later.row_texels);
    band_texels.resize(static_cast<size_t>(end - first) * row_texels);
    later.rows(later.texels_y + first, later.texels_y + end, reinterpret_cast<Uint8*>(band_texels.data()));
    const AddRow add_row = add_row_in(byte_lanes());
    const SDL_Rect& a = later.area;
    for (int y = first; y < end; ++y)
        add_row(band_texels.data() + static_cast<size_t>(y - first) * row_texels + later.texels_x, later.ground.data(),
                later.held.pixels + static_cast<size_t>(a.y + y) * later.held.width + a.x, a.w, {255, 255, 255, 255});
}

bool later_spread() { return later.area.w * later.area.h >= spread_from_pixels; }

// Every row; the work owed to the target's pixels.
void land_later_all() {
    if (!later.rows) return;
    worker_pool_run(later.area.h, band_rows, land_later_band, nullptr, later_spread());
    later.rows = nullptr;
}

// The finisher of a target with such rows waiting: owed to its kept pixels as it is let go, else
// worked out now.
void finish_later() {
    if (!later.rows || later.owed) return;
    if (held_target_owe_reading(land_later_all, later.reading)) {
        later.owed = true;
        return;
    }
    land_later_all();
}

// Whether rows of a pass are still owed to the texture's kept pixels.
bool later_owed_by(SDL_Texture* texture) {
    return later.rows && later.owed && later.onto == texture && held_target_owes(texture, land_later_all);
}

// Earlier rows waiting or owed land before a pass's rows are made anew (their taps may be remade).
void settle_later() {
    if (!later.rows) return;
    if (!later.owed || held_target_take_owed(later.onto, land_later_all)) land_later_all();
    later.rows = nullptr;   // dropped with their target's pixels, or landed
}

// Rows still owed to a source that the adds or the draw after them read are worked out on the
// workers while this thread reads back the target's pixels for them (finish_later_rows then).
// True when started.
bool start_later_rows(const std::vector<WaitingAdd>& adds, SDL_Texture* source) {
    if (!later_owed_by(later.onto)) return false;
    const bool read = source == later.onto ||
                      std::any_of(adds.begin(), adds.end(), [](const WaitingAdd& a) { return a.source == later.onto; });
    if (!read || !held_target_take_owed(later.onto, land_later_all)) return false;
    worker_pool_start(later.area.h, band_rows, land_later_band, nullptr, later_spread());
    return true;
}

void finish_later_rows() {
    worker_pool_finish();
    later.rows = nullptr;
}

// A claim's tiles unfilled, by tile: so many entries.
size_t tile_count(const HeldClaim& claim) {
    return static_cast<size_t>(claim.columns) * ((claim.held.height + held_tile - 1) / held_tile);
}

// Fills the tiles of row y that the claim hands over unfilled, within the claimed tiles.
void fill_unfilled(const HeldClaim& claim, uint32_t* row, int y) {
    if (!claim.unfilled) return;
    const uint8_t* unfilled = claim.unfilled + static_cast<size_t>(y / held_tile) * claim.columns;
    const int end = claim.tiles.x + claim.tiles.w;
    for (int x = claim.tiles.x; x < end; x += held_tile)
        if (unfilled[x / held_tile]) std::fill(row + x, row + std::min(x + held_tile, end), claim.known_pixel);
}

// Row y of the claimed pixels: its unfilled tiles filled, then every add over it in its order.
void land_row(const std::vector<WaitingAdd>& adds, const HeldClaim& claim, AddRow add_row, int y) {
    uint32_t* row = claim.held.pixels + static_cast<size_t>(y) * claim.held.width;
    fill_unfilled(claim, row, y);
    for (const WaitingAdd& a : adds)
        if (y >= a.area.y && y < a.area.y + a.area.h)
            add_row(a.texels + static_cast<size_t>(y - a.area.y) * a.pitch, row + a.area.x, row + a.area.x,
                    a.area.w, a.tint);
}

// Rows [first, end) of the target owed, those not landed yet; rows of other threads' bands are
// theirs alone.
void land_owed_rows(int first, int end) {
    const SDL_Rect& tiles = owed.claim.tiles;
    const AddRow add_row = add_row_in(byte_lanes());
    for (int y = std::max(first, tiles.y); y < std::min(end, tiles.y + tiles.h); ++y) {
        uint8_t& landed = owed.landed[static_cast<size_t>(y - tiles.y)];
        if (landed) continue;
        land_row(owed.adds, owed.claim, add_row, y);
        landed = 1;
    }
}

void clear_owed() {
    owed.adds.clear();
    owed.claim = {};
}

// The work owed to the pixels (held_target_owe), done whole before anything else touches them.
void land_owed_adds() {
    if (owed.adds.empty()) return;
    const SDL_Rect& tiles = owed.claim.tiles;
    for_row_bands(tiles.h, band_rows, [&](int first, int end) { land_owed_rows(tiles.y + first, tiles.y + end); },
                  owed.spread);
    clear_owed();
}

// Adds may be owed to the pixels as they are let go, to land just before a pass over them reads
// them, when none reads the kept pixels of another texture: only settling a texture
// (held_target_settle) ends what else the owed adds read. One target's at a time.
bool may_owe(const std::vector<WaitingAdd>& adds) {
    // Adds owed before land now, unless their pixels were dropped (the texture cleared or gone).
    if (!owed.adds.empty()) {
        if (held_target_take_owed(owed.onto, land_owed_adds)) land_owed_adds();
        else clear_owed();
    }
    return std::none_of(adds.begin(), adds.end(), [](const WaitingAdd& a) { return held_target_keeps(a.source); });
}

// Sparse adds claim the tiles under each alone, and none of what lies between them: as one claim
// over the tiles' bounds, those any of them was handed unfilled marked together. Claims, not the
// current target's pixels: the adds may land as their target is let go for another.
std::vector<uint8_t> each_unfilled;
HeldClaim claim_each(const std::vector<WaitingAdd>& adds, bool drawn_after, const SDL_Rect& extra) {
    HeldClaim all;
    const auto claim = [&](const SDL_Rect& area) {
        const HeldClaim c = held_target_claim(area);
        if (!c.held.pixels) return false;
        if (!all.held.pixels) {
            all = c;
            all.unfilled = nullptr;
            all.tiles = {};
            each_unfilled.assign(tile_count(c), 0);
        }
        SDL_UnionRect(&all.tiles, &c.tiles, &all.tiles);
        if (c.unfilled) {
            all.unfilled = each_unfilled.data();
            for (int y = c.tiles.y; y < c.tiles.y + c.tiles.h; y += held_tile)
                for (int x = c.tiles.x; x < c.tiles.x + c.tiles.w; x += held_tile) {
                    const size_t at = static_cast<size_t>(y / held_tile) * c.columns + x / held_tile;
                    each_unfilled[at] |= c.unfilled[at];
                }
        }
        return true;
    };
    for (const WaitingAdd& a : adds)
        if (!claim(a.area)) return {};
    if (drawn_after && !claim(extra)) return {};
    return all;
}

// The adds waiting, landed over their rows together; with a draw over `extra` (empty: none)
// done on each of its rows just after the row's adds.
void land_adds(const SDL_Rect& extra, const std::function<void(uint32_t*, int)>& then,
               SDL_Texture* source = nullptr) {
    if (waiting.empty()) return;
    std::vector<WaitingAdd> adds;
    adds.swap(waiting);
    SDL_Rect bounds = adds.front().area;
    size_t pixels = 0;
    for (const WaitingAdd& a : adds) {
        SDL_UnionRect(&bounds, &a.area, &bounds);
        pixels += static_cast<size_t>(a.area.w) * a.area.h;
    }
    const bool drawn_after = extra.w > 0 && extra.h > 0;
    if (drawn_after) {
        SDL_UnionRect(&bounds, &extra, &bounds);
        pixels += static_cast<size_t>(extra.w) * extra.h;
    }
    // The workers are called before the pixels are read back (the renderer first draws what
    // waits for the target): waking them can take longer than several bands.
    if (pixels >= spread_from_pixels) worker_pool_wake();
    const bool later_started = start_later_rows(adds, source);
    // Adds covering most of their bounds claim them whole; sparse ones have their own pixels
    // read (or filled) first, as each alone would, and none of what lies between them.
    const bool dense = 2 * static_cast<uint64_t>(pixels) >= static_cast<uint64_t>(bounds.w) * bounds.h;
    HeldClaim claim = dense ? held_target_claim(bounds) : claim_each(adds, drawn_after, extra);
    if (later_started) finish_later_rows();
    if (claim.held.pixels && !drawn_after && may_owe(adds) && held_target_owe(land_owed_adds)) {
        for (const WaitingAdd& a : adds) held_target_changed(a.area);
        if (claim.unfilled) {
            owed.unfilled.assign(claim.unfilled, claim.unfilled + tile_count(claim));
            claim.unfilled = owed.unfilled.data();
        }
        owed.claim = claim;
        owed.onto = waiting_onto;
        owed.landed.assign(static_cast<size_t>(claim.tiles.h), 0);
        owed.spread = pixels >= spread_from_pixels;
        owed.adds.swap(adds);   // `waiting` takes the room the owed adds had
        adds.clear();
        waiting.swap(adds);
        return;
    }
    if (claim.held.pixels) {
        const AddRow add_row = add_row_in(byte_lanes());
        const HeldPixels& held = claim.held;
        for_row_bands(claim.tiles.h, band_rows, [&](int first, int end) {
            for (int y = claim.tiles.y + first; y < claim.tiles.y + end; ++y) {
                land_row(adds, claim, add_row, y);
                if (drawn_after && y >= extra.y && y < extra.y + extra.h)
                    then(held.pixels + static_cast<size_t>(y) * held.width + extra.x, y - extra.y);
            }
        }, pixels >= spread_from_pixels);
        // A light map's adds are followed at once by a pass over it (its blur): called again
        // now, the workers are still awake for it, not back asleep.
        if (!drawn_after && pixels >= spread_from_pixels) worker_pool_wake();
        for (const WaitingAdd& a : adds) held_target_changed(a.area);
        if (drawn_after) held_target_changed(extra);
    }
    adds.clear();
    waiting.swap(adds);   // its room is kept for the next run
}

void land_waiting_adds() { land_adds({}, {}); }

}  // namespace

void add_texels(const uint32_t* from, int from_pitch, uint32_t* to, int to_pitch, int w, int h, SDL_Color tint,
                std::optional<uint32_t> ground) {
    const AddRow add_row = add_row_in(byte_lanes());
    static std::vector<uint32_t> ground_row;
    if (ground) ground_row.assign(static_cast<size_t>(w), *ground);
    for_row_bands(h, band_rows, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            uint32_t* row = to + static_cast<size_t>(y) * to_pitch;
            add_row(from + static_cast<size_t>(y) * from_pitch, ground ? ground_row.data() : row, row, w, tint);
        }
    }, w * h >= spread_from_pixels);
}

bool add_written_rows_on_cpu(const SDL_Rect& to, const std::function<void(const ShaderRows&)>& write) {
    SDL_Texture* target = target_current().texture;
    Uint32 target_format = 0;
    int width = 0, height = 0;
    if (!sdl_context().renderer || !sdl_context().software || !target ||
        SDL_QueryTexture(target, &target_format, nullptr, &width, &height) != 0 || !readable(target_format))
        return false;
    SDL_Rect area;
    const SDL_Rect whole{0, 0, width, height};
    if (!SDL_IntersectRect(&to, &whole, &area)) return true;
    held_target_set_finisher(nullptr);   // each add lands at once
    std::optional<uint32_t> clear;   // what every pixel of the area is, when it is still a clear
    const HeldPixels held = held_target_pixels_to_overwrite(area, clear);
    if (!held.pixels) return false;

    // Each band's rows are added while they are still in the cache of the thread that wrote them.
    struct Bands {
        AddRow add_row;
        int texels_x, texels_y;   // the first texel added, in the rows written
        int row_texels;
        SDL_Rect area;
        HeldPixels held;
        const uint32_t* ground;   // the clear's pixels in place of the target's, or null
    };
    static std::vector<uint32_t> ground_row;
    if (clear) ground_row.assign(static_cast<size_t>(area.w), *clear);
    Bands bands{add_row_in(byte_lanes()), area.x - to.x, area.y - to.y, to.w, area, held,
                clear ? ground_row.data() : nullptr};
    ShaderRows rows;
    rows.context = &bands;
    rows.band = [](void* context, int first, int end) {
        band_texels.resize(static_cast<size_t>(end - first) * static_cast<const Bands*>(context)->row_texels);
        return reinterpret_cast<Uint8*>(band_texels.data());
    };
    rows.done = [](void* context, int first, int end) {
        const Bands& b = *static_cast<const Bands*>(context);
        for (int y = std::max(first, b.texels_y); y < std::min(end, b.texels_y + b.area.h); ++y) {
            const uint32_t* from = band_texels.data() + static_cast<size_t>(y - first) * b.row_texels + b.texels_x;
            uint32_t* row = b.held.pixels + static_cast<size_t>(b.area.y + y - b.texels_y) * b.held.width + b.area.x;
            b.add_row(from, b.ground ? b.ground : row, row, b.area.w, {255, 255, 255, 255});
        }
    };
    write(rows);
    // A pass over a light map is followed at once by the next (the blur's second axis).
    worker_pool_wake();
    held_target_changed(area);
    return true;
}

bool add_rows_later(const SDL_Rect& to, SDL_Texture* reading, const std::function<ShaderRowsOnDemand()>& rows) {
    SDL_Texture* target = target_current().texture;
    Uint32 target_format = 0;
    int width = 0, height = 0;
    if (!sdl_context().renderer || !sdl_context().software || !target || target == reading ||
        SDL_QueryTexture(target, &target_format, nullptr, &width, &height) != 0 || !readable(target_format))
        return false;
    SDL_Rect area;
    const SDL_Rect whole{0, 0, width, height};
    if (!SDL_IntersectRect(&to, &whole, &area)) return true;
    settle_later();
    held_target_set_finisher(finish_later);   // what else waits on the target lands first
    std::optional<uint32_t> clear;
    const HeldPixels held = held_target_pixels_to_overwrite(area, clear);
    if (!held.pixels || !clear) return false;
    later.rows = rows();
    later.onto = target;
    later.reading = reading;
    later.held = held;
    later.area = area;
    later.texels_x = area.x - to.x;
    later.texels_y = area.y - to.y;
    later.row_texels = to.w;
    later.ground.assign(static_cast<size_t>(area.w), *clear);
    later.owed = false;
    held_target_changed(area);
    held_target_reading(reading);
    return true;
}

bool rows_owed_by(SDL_Texture* texture) { return later_owed_by(texture); }

bool owed_texel_rows(SDL_Texture* texture, int texture_width, const SDL_Rect& area, TexelRows& out) {
    const HeldPixels kept = held_target_kept_pixels(texture, true);
    if (!later_owed_by(texture) || !kept.pixels || kept.width != texture_width) return false;
    out.rows = kept.pixels + static_cast<size_t>(area.y) * kept.width + area.x;
    out.pitch = kept.width;
    return true;
}

bool adds_waiting() { return !waiting.empty(); }

bool take_owed_adds(SDL_Texture* texture, const uint32_t* pixels) {
    if (owed.adds.empty() || owed.claim.held.pixels != pixels) return false;
    return held_target_take_owed(texture, land_owed_adds);
}

void land_taken_rows(int first, int end) {
    if (!owed.adds.empty()) land_owed_rows(first, end);
}

void land_taken_rest() { land_owed_adds(); }

bool land_waiting_adds_with(const SDL_Rect& area, const std::function<void(uint32_t* row, int y)>& then,
                            SDL_Texture* source) {
    if (waiting.empty() || !held_target_pixels(SDL_Rect{}).pixels) return false;
    // Holding the current target lands adds that waited on another: asked again.
    if (waiting.empty()) return false;
    const DrawTarget& target = target_current();
    SDL_Rect inside;
    const SDL_Rect whole{0, 0, target.width, target.height};
    if (!SDL_IntersectRect(&area, &whole, &inside) || !SDL_RectEquals(&inside, &area)) return false;
    land_adds(area, then, source);
    return true;
}

bool add_rect_on_cpu(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, SDL_Color tint) {
    SDL_Renderer* renderer = sdl_context().renderer;
    if (!renderer || !sdl_context().software || from.w != to.w || from.h != to.h) return false;
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    SDL_Texture* target = target_current().texture;
    if (SDL_GetTextureBlendMode(texture, &mode) != 0 || mode != SDL_BLENDMODE_ADD || !target || target == texture)
        return false;
    Uint32 source_format = 0, target_format = 0;
    int access = 0, tw = 0, th = 0, width = 0, height = 0;
    if (SDL_QueryTexture(texture, &source_format, &access, &tw, &th) != 0 || !readable(source_format) ||
        SDL_QueryTexture(target, &target_format, nullptr, &width, &height) != 0 || !readable(target_format))
        return false;
    if (from.x < 0 || from.y < 0 || from.x + from.w > tw || from.y + from.h > th) return false;
    if (!texels_readable(texture, access)) return false;

    // The part of the rectangle inside the target, and the texels that land there.
    SDL_Rect area;
    const SDL_Rect whole{0, 0, width, height};
    if (!SDL_IntersectRect(&to, &whole, &area)) return true;
    const SDL_Rect texels{from.x + area.x - to.x, from.y + area.y - to.y, area.w, area.h};

    // The shader's output is written anew by its next pass: it lands at once. Kept texels wait,
    // unless reading this texture's back could take the place of texels already waiting. Rows a
    // pass still owes to them are kept too, and are worked out as the adds land: a source with such
    // rows waiting on it, held now, is let go first, as the target is held, and they are left owed.
    if (later.rows && !later.owed && later.onto == texture && !held_target_pixels(SDL_Rect{}).pixels) return false;
    const bool rows_owed = rows_owed_by(texture);
    if (!rows_owed && (shader_output_pixels(texture) || !texture_texels_at_hand(texture, tw)))
        held_target_set_finisher(nullptr);
    if (!shader_output_pixels(texture)) {
        // Into the target's held pixels: a draw after it that the CPU combines (a light map
        // multiplied over what was added) finds them there, and they go back once. Held first:
        // pixels held of another target are written back (and what waited for it lands).
        held_target_set_finisher(land_waiting_adds);
        if (!held_target_pixels(SDL_Rect{}).pixels) return false;
        // Texels of a source without alpha read back with full alpha, as SDL takes them.
        TexelRows source;
        if (rows_owed ? !owed_texel_rows(texture, tw, texels, source) : !texture_texel_rows(texture, tw, texels, source))
            return false;
        waiting.push_back({source.rows, source.pitch, area, tint, texture});
        waiting_onto = target;
        return true;
    }
    TexelRows source;
    if (!texture_texel_rows(texture, tw, texels, source)) return false;
    std::optional<uint32_t> clear;   // what every pixel of the area is, when it is still a clear
    const HeldPixels held = held_target_pixels_to_overwrite(area, clear);
    if (!held.pixels) return false;
    // Held pixels of a target without alpha have it full, and adding keeps the target's alpha.
    add_texels(source.rows, source.pitch, held.pixels + static_cast<size_t>(area.y) * held.width + area.x, held.width,
               area.w, area.h, tint, clear);
    held_target_changed(area);
    return true;
}

}  // namespace gm
