#include "runtime/platform/held_target.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <optional>
#include <cstdint>
#include <vector>

#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"

namespace gm {

namespace {

// Pixels are read back and written again by tiles of this many pixels square: draws spread
// over the target (shots about the player) read and write little more than they touch.
constexpr int tile = held_tile;

struct Tiles {
    int columns = 0, rows = 0;
    int width = 0, height = 0;            // the target's pixels
    std::vector<uint8_t> marked;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // the marked tiles lie in [x0, x1) by [y0, y1)

    void reset(int w, int h) {
        width = w, height = h;
        columns = (w + tile - 1) / tile;
        rows = (h + tile - 1) / tile;
        marked.assign(static_cast<size_t>(columns) * rows, 0);
        x0 = columns, y0 = rows, x1 = y1 = 0;
    }
    uint8_t* row(int ty) { return marked.data() + static_cast<size_t>(ty) * columns; }
    void grow(int tx0, int ty0, int tx1, int ty1) {
        x0 = std::min(x0, tx0), y0 = std::min(y0, ty0), x1 = std::max(x1, tx1), y1 = std::max(y1, ty1);
    }
};

// The tiles under an area, [x0, x1) by [y0, y1); the area lies inside the target.
struct TileSpan {
    int x0, y0, x1, y1;
};
TileSpan tiles_under(const SDL_Rect& a) {
    return {a.x / tile, a.y / tile, (a.x + a.w + tile - 1) / tile, (a.y + a.h + tile - 1) / tile};
}

// One target's pixels held on the CPU.
struct Held {
    bool holding = false;
    SDL_Texture* texture = nullptr;   // null: the window
    Tiles read, changed;
    Tiles drawn;                      // changed by draws, not by tiles written whole
    HeldPixels view;
    std::vector<uint32_t> pixels;
    // A texture of 32-bit pixels with or without alpha is read and written in its own format
    // (copies of whole rows); anything else through ARGB8888.
    bool own_format = false;
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    bool known = false;               // every pixel not yet read is `known_pixel` (a clear)
    uint32_t known_pixel = 0;
    // A clear the renderer has not done: the texture gets it on the way back, where the held
    // pixels going back do not cover it all.
    std::optional<SDL_Color> clear_owed;
    // Work its last user left owed to its pixels as they were let go (held_target_owe): done just
    // before anything else next touches them.
    void (*work_owed)() = nullptr;
    SDL_Texture* work_reads = nullptr;   // whose kept pixels that work reads too, if any
};
Held held;

// How much the draws changed of the texture held last (held_target_drawn_most_last).
struct LastDrawn {
    SDL_Texture* texture = nullptr;
    bool most = false;
    bool noted = false;   // since the texture was last forgotten (a frame's clear of the view)
};
LastDrawn last_drawn;

// Noted as the held pixels are let go.
void note_drawn() {
    if (!held.holding) return;
    const auto drawn = std::count_if(held.drawn.marked.begin(), held.drawn.marked.end(),
                                     [](uint8_t m) { return m != 0; });
    last_drawn = {held.texture, drawn * 2 >= static_cast<std::ptrdiff_t>(held.drawn.marked.size()), true};
}

// What the held copy works with whatever it holds.
struct Scratch {
    std::vector<uint8_t> unfilled;    // tiles last handed over unfilled (held_target_claim)
    std::vector<uint32_t> rows;       // pixels on their way back to a texture without alpha
    SDL_Texture* upload = nullptr;    // the written-back pixels on their way to anything else
    int upload_w = 0, upload_h = 0;
    void (*finish)() = nullptr;       // of the user who drew last
    bool may_owe = false;             // the finisher runs as the pixels are let go (held_target_owe)
    SDL_Texture* waiting_reads = nullptr;   // whose kept pixels the work waiting reads (held_target_reading)
};
Scratch scratch;

// The pixels of a texture that readers on the CPU read whole (light maps blurred and
// multiplied, a darkness blended over the view), each as reading it back gives it, let go by
// the held copy: kept while nothing draws into the texture, so that they are read without a
// copy, and owed to the texture, not written, until the renderer is to read or draw it
// (held_target_settle). The buffers trade places with the held copy's: nothing is copied.
struct Parked {
    Held state;                       // state.texture null: a free slot
    bool owed = false;                // the texture has not been given them yet
    // Every pixel is had (or a clear's): false for those of a frame composed from the held copy,
    // whose tiles never read are the texture's own and only owed, never read on the CPU.
    bool whole = true;
    uint64_t parked_at = 0;
};
// The light maps, the darkness and the lamps, and the frame composed from the held copy.
std::array<Parked, 5> parked;
uint64_t parks = 0;

// Textures read back by a reader on the CPU, the latest last: theirs are kept. Only a hint (a
// texture made anew in a freed one's place is kept as truly as any other).
std::array<SDL_Texture*, 16> wanted{};

bool is_wanted(SDL_Texture* texture) {
    return texture && std::find(wanted.begin(), wanted.end(), texture) != wanted.end();
}

// The texture whose held pixels are kept when let go with only some of them read: a hint, as
// `wanted` is (parking them in part gives the same pixels as writing them back).
SDL_Texture* kept_in_part = nullptr;

void (*stale_told)(SDL_Texture*) = nullptr;

void tell_stale(SDL_Texture* texture) {
    if (stale_told && texture) stale_told(texture);   // null is the window here, not every texture
}

Parked* parked_of(SDL_Texture* texture) {
    for (Parked& p : parked)
        if (texture && p.state.texture == texture) return &p;
    return nullptr;
}

Uint32 format_of(SDL_Texture* texture) {
    Uint32 format = window_pixel_format();
    if (texture) SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    return format;
}

bool ensure_upload(SDL_Renderer* renderer, int w, int h) {
    if (scratch.upload && scratch.upload_w >= w && scratch.upload_h >= h) return true;
    if (scratch.upload) SDL_DestroyTexture(scratch.upload);
    scratch.upload_w = std::max(w, scratch.upload_w);
    scratch.upload_h = std::max(h, scratch.upload_h);
    scratch.upload = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                       scratch.upload_w, scratch.upload_h);
    if (scratch.upload) SDL_SetTextureBlendMode(scratch.upload, SDL_BLENDMODE_NONE);
    return scratch.upload != nullptr;
}

void finish_waiting() {
    if (scratch.finish) scratch.finish();
    scratch.waiting_reads = nullptr;   // nothing waits now
}

void pay_work_owed(Held& h) {
    if (void (*work)() = h.work_owed) {
        h.work_owed = nullptr;
        h.work_reads = nullptr;
        work();
    }
}

// Work waiting or owed that reads the texture's kept pixels is done before they change or go.
void pay_work_reading(SDL_Texture* texture) {
    if (!texture) return;
    if (scratch.waiting_reads == texture) finish_waiting();
    for (Parked& p : parked)
        if (p.state.work_owed && p.state.work_reads == texture) pay_work_owed(p.state);
}

// The pixels of tiles [tx0, tx1) of tile row ty, inside the target.
SDL_Rect tile_pixels(const Tiles& tiles, int tx0, int tx1, int ty) {
    const int x = tx0 * tile, y = ty * tile;
    return {x, y, std::min(tx1 * tile, tiles.width) - x, std::min(y + tile, tiles.height) - y};
}

// Calls f(rect) for each run of marked tiles along each tile row of the span.
template <class F>
bool for_marked_runs(Tiles& tiles, const TileSpan& s, bool marked, F f) {
    for (int ty = s.y0; ty < s.y1; ++ty) {
        const uint8_t* row = tiles.row(ty);
        for (int tx = s.x0; tx < s.x1;) {
            if ((row[tx] != 0) != marked) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < s.x1 && (row[end] != 0) == marked) ++end;
            if (!f(tile_pixels(tiles, tx, end, ty))) return false;
            tx = end;
        }
    }
    return true;
}

bool read_back(SDL_Renderer* renderer, const SDL_Rect& r) {
    uint32_t* at = held.pixels.data() + static_cast<size_t>(r.y) * held.view.width + r.x;
    if (held.known) {
        for (int y = 0; y < r.h; ++y, at += held.view.width) std::fill(at, at + r.w, held.known_pixel);
        return true;
    }
    if (SDL_RenderReadPixels(renderer, &r, held.format, at, held.view.width * 4) != 0) return false;
    if (held.own_format && !held.view.alpha)   // as reading it back as ARGB8888 gives it
        for (int y = 0, w = r.w, pitch = held.view.width; y < r.h; ++y, at += pitch)
            std::transform(at, at + w, at, [](uint32_t p) { return p | 0xFF000000u; });
    return true;
}

// Pixels straight into the texture, as a copy without blending would write them: the top
// byte of a target without alpha is written as zero.
void write_own_format(const Held& h, const SDL_Rect& r) {
    const uint32_t* from = h.pixels.data() + static_cast<size_t>(r.y) * h.view.width + r.x;
    if (h.view.alpha) {
        SDL_UpdateTexture(h.texture, &r, from, h.view.width * 4);
        return;
    }
    const int w = r.w, rows = r.h, pitch = h.view.width;
    scratch.rows.resize(static_cast<size_t>(w) * rows);
    uint32_t* to = scratch.rows.data();
    for (int y = 0; y < rows; ++y, from += pitch, to += w)
        std::transform(from, from + w, to, [](uint32_t p) { return p & 0xFFFFFFu; });
    SDL_UpdateTexture(h.texture, &r, scratch.rows.data(), w * 4);
}

// Through a copy without blending, as every pixel drawn on the CPU always went back.
void write_through_upload(const Held& h, SDL_Renderer* renderer, const SDL_Rect& r) {
    SDL_UpdateTexture(scratch.upload, &r, h.pixels.data() + static_cast<size_t>(r.y) * h.view.width + r.x,
                      h.view.width * 4);
    SDL_RenderCopy(renderer, scratch.upload, &r, &r);
}

// Starts holding the target, none of its pixels read yet.
void hold(const DrawTarget& target) {
    // The held copy is drawn into from now on: pixels kept of it are stale, and those owed go
    // first, for what is read back to be them.
    held_target_drawn_into(target.texture);
    // Never shrunk: growing again would fill the new pixels with zeros first.
    const size_t count = static_cast<size_t>(target.width) * target.height;
    if (held.pixels.size() < count) held.pixels.resize(count);
    held.holding = true;
    held.known = false;
    held.clear_owed.reset();
    held.work_owed = nullptr;
    held.work_reads = nullptr;
    held.texture = target.texture;
    held.read.reset(target.width, target.height);
    held.changed.reset(target.width, target.height);
    held.drawn.reset(target.width, target.height);
    const Uint32 format = format_of(target.texture);
    held.view = {held.pixels.data(), target.width, target.height, SDL_ISPIXELFORMAT_ALPHA(format) == SDL_TRUE};
    held.own_format = target.texture && (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888);
    held.format = held.own_format ? format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace

HeldPixels held_target_pixels() {
    const DrawTarget& target = target_current();
    return held_target_pixels({0, 0, target.width, target.height});
}

namespace {

// Holds the current target unless it is the one held already (another one is written back first).
bool hold_current() {
    if (held_target_holds_current()) return true;
    const DrawTarget& target = target_current();
    held_target_write_back();
    target_ready();   // a waiting clear lands before the pixels are read
    if (!sdl_context().renderer) return false;
    Parked* p = parked_of(target.texture);
    if (p && p->state.view.width == target.width && p->state.view.height == target.height) {
        // Its pixels are all here already: held again, none read back.
        pay_work_reading(target.texture);   // they are drawn into from now on
        std::swap(held, p->state);
        p->state.texture = nullptr;
        pay_work_owed(held);
        held.holding = true;
        tell_stale(target.texture);   // drawn into on the CPU from now on
        return true;
    }
    hold(target);
    return true;
}

// An area's edges lie on the edges of tiles or of the target.
bool on_tile_edges(const SDL_Rect& a) {
    const auto edge = [](int at, int end) { return at % tile == 0 || at == end; };
    return edge(a.x, held.view.width) && edge(a.x + a.w, held.view.width) && edge(a.y, held.view.height) &&
           edge(a.y + a.h, held.view.height);
}

}  // namespace

HeldPixels held_target_pixels_to_overwrite(const SDL_Rect& area, std::optional<uint32_t>& clear) {
    clear.reset();
    if (!hold_current()) return {};
    const SDL_Rect whole{0, 0, held.view.width, held.view.height};
    SDL_Rect inside{};
    if (!held.known || !SDL_IntersectRect(&area, &whole, &inside) || !on_tile_edges(inside))
        return held_target_pixels(area);
    const TileSpan span = tiles_under(inside);
    if (!for_marked_runs(held.read, span, true, [](const SDL_Rect&) { return false; })) return held_target_pixels(area);
    for (int ty = span.y0; ty < span.y1; ++ty) std::fill(held.read.row(ty) + span.x0, held.read.row(ty) + span.x1, 1);
    held.read.grow(span.x0, span.y0, span.x1, span.y1);
    clear = held.known_pixel;
    return held.view;
}

HeldPixels held_target_pixels(const SDL_Rect& wanted) {
    SDL_Renderer* renderer = sdl_context().renderer;
    const DrawTarget& target = target_current();
    if (!hold_current()) return {};
    const SDL_Rect whole{0, 0, target.width, target.height};
    SDL_Rect area{};
    if (!SDL_IntersectRect(&wanted, &whole, &area)) return held.view;
    const TileSpan span = tiles_under(area);
    if (SDL_GetRenderTarget(renderer) != held.texture) SDL_SetRenderTarget(renderer, held.texture);
    const bool read = for_marked_runs(held.read, span, false, [&](const SDL_Rect& r) { return read_back(renderer, r); });
    if (!read) {
        finish_waiting();
        held.holding = false;   // what was read may be wrong: none of it goes back
        return {};
    }
    for (int ty = span.y0; ty < span.y1; ++ty) std::fill(held.read.row(ty) + span.x0, held.read.row(ty) + span.x1, 1);
    held.read.grow(span.x0, span.y0, span.x1, span.y1);
    return held.view;
}

HeldPixels held_target_pixels_taken(std::vector<uint32_t>& pixels) {
    if (!hold_current()) return {};
    const size_t count = static_cast<size_t>(held.view.width) * held.view.height;
    if (!held.own_format || pixels.size() < count) return {};
    std::swap(held.pixels, pixels);
    held.view.pixels = held.pixels.data();
    if (!held.view.alpha)   // as reading it back as ARGB8888 gives it
        std::transform(held.view.pixels, held.view.pixels + count, held.view.pixels,
                       [](uint32_t p) { return p | 0xFF000000u; });
    std::fill(held.read.marked.begin(), held.read.marked.end(), uint8_t{1});
    held.read.grow(0, 0, held.read.columns, held.read.rows);
    return held.view;
}

HeldPixels held_target_pixels_written_whole() {
    if (!hold_current()) return {};
    held.known = false;
    held.clear_owed.reset();   // every pixel is written over
    for (Tiles* t : {&held.read, &held.changed}) {
        std::fill(t->marked.begin(), t->marked.end(), uint8_t{1});
        t->grow(0, 0, t->columns, t->rows);
    }
    return held.view;
}

bool held_target_drawn_most_last(SDL_Texture* texture) { return last_drawn.texture == texture && last_drawn.most; }

bool held_target_holds_current() {
    const DrawTarget& target = target_current();
    return held.holding && held.texture == target.texture && held.view.width == target.width &&
           held.view.height == target.height;
}

void held_target_changed(const SDL_Rect& area, bool drawn) {
    const SDL_Rect whole{0, 0, held.view.width, held.view.height};
    SDL_Rect inside{};
    if (!held.holding || !SDL_IntersectRect(&area, &whole, &inside)) return;
    const TileSpan span = tiles_under(inside);
    for (Tiles* t : {&held.changed, &held.drawn}) {
        if (t == &held.drawn && !drawn) continue;
        for (int ty = span.y0; ty < span.y1; ++ty) std::fill(t->row(ty) + span.x0, t->row(ty) + span.x1, 1);
        t->grow(span.x0, span.y0, span.x1, span.y1);
    }
}

void held_target_cleared(SDL_Color c) {
    held_target_write_back();
    hold(target_current());
    // Pixels of any other format would go through a conversion and back.
    if (!held.own_format) {
        held.holding = false;
        return;
    }
    held.known = true;
    // As reading it back gives it: a target without alpha reads back with its alpha at 255.
    held.known_pixel = uint32_t(held.view.alpha ? c.a : 255) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}

bool held_target_clear_later(SDL_Color c) {
    held_target_cleared(c);
    if (!held.holding) return false;
    held.clear_owed = c;
    return true;
}

void held_target_set_finisher(void (*finish)()) {
    if (scratch.finish != finish) finish_waiting();
    scratch.finish = finish;   // kept: finishing when nothing waits does nothing
}

namespace {

// Every pixel of the held target is in the buffer or known (a clear never read).
bool all_pixels_had() {
    const TileSpan all{0, 0, held.read.columns, held.read.rows};
    return held.known || for_marked_runs(held.read, all, false, [](const SDL_Rect&) { return false; });
}

// Those of a clear never read are filled in, and count as read from now on.
void fill_unread(Held& h) {
    if (!h.known) return;
    const TileSpan all{0, 0, h.read.columns, h.read.rows};
    for_marked_runs(h.read, all, false, [&](const SDL_Rect& r) {
        uint32_t* at = h.pixels.data() + static_cast<size_t>(r.y) * h.view.width + r.x;
        for (int y = 0; y < r.h; ++y, at += h.view.width) std::fill(at, at + r.w, h.known_pixel);
        return true;
    });
    std::fill(h.read.marked.begin(), h.read.marked.end(), uint8_t{1});
    h.read.grow(0, 0, h.read.columns, h.read.rows);
}

// Does the clear the texture is owed where the changed tiles going back leave it: a fill without
// blending of those tiles writes what a clear writes there, and the tiles going back are not
// written twice.
void pay_owed_clear(Held& h, SDL_Renderer* renderer) {
    if (!h.clear_owed) return;
    const SDL_Color c = *h.clear_owed;
    h.clear_owed.reset();
    Tiles& changed = h.changed;
    const TileSpan all{0, 0, changed.columns, changed.rows};
    static std::vector<SDL_Rect> left;
    left.clear();
    for_marked_runs(changed, all, false, [](const SDL_Rect& r) {
        left.push_back(r);
        return true;
    });
    if (left.empty()) return;
    if (SDL_GetRenderTarget(renderer) != h.texture) SDL_SetRenderTarget(renderer, h.texture);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    if (changed.x1 <= changed.x0) {
        SDL_RenderClear(renderer);
        return;
    }
    // The draw that comes next finds the blend it set.
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &mode);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRects(renderer, left.data(), static_cast<int>(left.size()));
    SDL_SetRenderDrawBlendMode(renderer, mode);
}

// The texture is given its held pixels: the clear it is owed, then the changed tiles.
void write_into_texture(Held& h, SDL_Renderer* renderer) {
    pay_owed_clear(h, renderer);
    Tiles& changed = h.changed;
    if (changed.x1 <= changed.x0) return;
    if (!h.own_format && !ensure_upload(renderer, h.view.width, h.view.height)) return;
    SDL_RenderFlush(renderer);   // what was drawn before lands first
    if (SDL_GetRenderTarget(renderer) != h.texture) SDL_SetRenderTarget(renderer, h.texture);
    for_marked_runs(changed, {changed.x0, changed.y0, changed.x1, changed.y1}, true, [&](const SDL_Rect& r) {
        if (h.own_format) write_own_format(h, r);
        else write_through_upload(h, renderer, r);
        return true;
    });
    changed.reset(h.view.width, h.view.height);   // they are the texture's now
}

// Pays what a parked texture is owed, leaving the renderer as it found it: this comes between
// the renderer's being set for a draw and the draw.
void settle_parked(Parked& p) {
    pay_work_owed(p.state);
    SDL_Renderer* renderer = sdl_context().renderer;
    if (!p.owed || !renderer) return;
    p.owed = false;
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    write_into_texture(p.state, renderer);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    if (SDL_GetRenderTarget(renderer) != target) SDL_SetRenderTarget(renderer, target);
}

// The held pixels, let go, go to a free slot (or the one parked longest ago, which is paid first).
void park(bool whole) {
    Parked* slot = &parked.front();
    for (Parked& p : parked)
        if (!p.state.texture || (slot->state.texture && p.parked_at < slot->parked_at)) slot = &p;
    if (slot->state.texture) {
        pay_work_reading(slot->state.texture);   // its buffer is the held copy's next
        settle_parked(*slot);
    }
    std::swap(held, slot->state);
    held.texture = nullptr;
    slot->owed = true;
    slot->whole = whole;
    slot->parked_at = ++parks;
}

}  // namespace

void held_target_write_back() {
    if (!held.holding) return;
    scratch.may_owe = true;
    finish_waiting();
    scratch.may_owe = false;
    note_drawn();
    held.holding = false;
    SDL_Renderer* renderer = sdl_context().renderer;
    // A clear alone is not worth filling in to keep.
    const bool only_cleared = held.known && held.changed.x1 <= held.changed.x0;
    if (renderer && is_wanted(held.texture) && !only_cleared && all_pixels_had()) {
        park(true);
        return;
    }
    if (renderer && held.texture && held.texture == kept_in_part && !only_cleared) {
        pay_work_owed(held);
        park(false);
        return;
    }
    pay_work_owed(held);
    if (!renderer) return;
    write_into_texture(held, renderer);
}

void held_target_keep_in_part(SDL_Texture* texture) { kept_in_part = texture; }

void held_target_settle(SDL_Texture* texture) {
    // Readers settle a texture before reading it back into pixels of their own: work owed may
    // still read those of the texture read last. Work reading kept pixels alone is kept safe
    // as those change.
    for (Parked& p : parked)
        if (!p.state.work_reads) pay_work_owed(p.state);
    SDL_Renderer* renderer = sdl_context().renderer;
    if (held.holding && held.texture == texture && renderer) {
        SDL_Texture* target = SDL_GetRenderTarget(renderer);
        held_target_write_back();
        if (SDL_GetRenderTarget(renderer) != target) SDL_SetRenderTarget(renderer, target);
    }
    if (Parked* p = parked_of(texture)) settle_parked(*p);
}

void held_target_settle_all() {
    held_target_write_back();
    for (Parked& p : parked)
        if (p.state.texture) settle_parked(p);
}

namespace {

// Rows of pixels from the held copy as the texture holds them once written back (the top byte
// of a target without alpha as zero), stored past the cache as the renderer's own copy stores
// them: the window is not read first, nor kept in the cache over what the next frame draws with.
void copy_held_rows(const SDL_Rect& r, uint32_t* to, int pitch) {
    const uint32_t* from = held.pixels.data() + static_cast<size_t>(r.y) * held.view.width + r.x;
    auto* row = reinterpret_cast<uint8_t*>(to) + static_cast<size_t>(r.y) * pitch + static_cast<size_t>(r.x) * 4;
    const uint32_t mask = held.view.alpha ? 0xFFFFFFFFu : 0xFFFFFFu;
    const __m128i lanes = _mm_set1_epi32(static_cast<int>(mask));
    const bool aligned = reinterpret_cast<uintptr_t>(row) % 16 == 0 && pitch % 16 == 0;
    for (int y = 0; y < r.h; ++y, from += held.view.width, row += pitch) {
        uint32_t* out = reinterpret_cast<uint32_t*>(row);
        int x = 0;
        if (aligned)
            for (; x + 4 <= r.w; x += 4)
                _mm_stream_si128(reinterpret_cast<__m128i*>(out + x),
                                 _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)), lanes));
        for (; x < r.w; ++x) out[x] = from[x] & mask;
    }
    _mm_sfence();
}

// Rows the held copy never read: a clear's, or the texture's own, copied by the renderer onto
// the window (its bound target).
bool copy_unread_rows(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& r, uint32_t* to, int pitch) {
    if (!held.known) return SDL_RenderCopy(renderer, texture, &r, &r) == 0;
    auto* row = reinterpret_cast<uint8_t*>(to) + static_cast<size_t>(r.y) * pitch + static_cast<size_t>(r.x) * 4;
    const uint32_t pixel = held.view.alpha ? held.known_pixel : held.known_pixel & 0xFFFFFFu;
    for (int y = 0; y < r.h; ++y, row += pitch) std::fill_n(reinterpret_cast<uint32_t*>(row), r.w, pixel);
    return true;
}

// Writing the changed pixels back costs two passes over them, on top of the renderer's copy of
// the whole texture; copying out costs a pass over each pixel held and a renderer's copy for each
// run of the others. Measured frame for frame, that is cheaper once the CPU holds half the target
// or more (a fight's particles and explosions, the view multiplied by a light map), dearer below
// (shots or explosions alone, whose runs are many).
bool held_most() {
    const auto read = std::count_if(held.read.marked.begin(), held.read.marked.end(),
                                    [](uint8_t m) { return m != 0; });
    return read * 2 >= static_cast<std::ptrdiff_t>(held.read.marked.size());
}

}  // namespace

bool held_target_copies_out(SDL_Texture* texture) {
    if (!sdl_context().renderer || !texture || !held.holding || held.texture != texture || !held.own_format)
        return false;
    finish_waiting();
    return held.holding && held_most();   // finishing lets the pixels go when they cannot be read
}

bool held_target_copy_out(SDL_Texture* texture, uint32_t* to, int pitch) {
    if (!held_target_copies_out(texture)) return false;
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, nullptr);
    const TileSpan all{0, 0, held.read.columns, held.read.rows};
    const bool copied = for_marked_runs(held.read, all, false, [&](const SDL_Rect& r) {
        return copy_unread_rows(renderer, texture, r, to, pitch);
    });
    SDL_RenderFlush(renderer);
    if (!copied) {
        SDL_SetRenderTarget(renderer, target);
        return false;   // still held: the renderer's own copy follows
    }
    for_marked_runs(held.read, all, true, [&](const SDL_Rect& r) {
        copy_held_rows(r, to, pitch);
        return true;
    });
    note_drawn();
    held.holding = false;
    park(all_pixels_had());
    return true;
}

HeldSource held_target_source(SDL_Texture* texture) {
    if (!texture) return {};
    const bool was_held = held.holding && held.texture == texture;
    if (was_held) {
        finish_waiting();
        if (!held.known) {
            // The source is read whole: what was not read yet is read now.
            SDL_Renderer* renderer = sdl_context().renderer;
            if (!renderer) return {};
            if (SDL_GetRenderTarget(renderer) != held.texture) SDL_SetRenderTarget(renderer, held.texture);
            const bool read = for_marked_runs(held.read, {0, 0, held.read.columns, held.read.rows}, false,
                                              [&](const SDL_Rect& r) { return read_back(renderer, r); });
            if (!read) {
                held_target_write_back();
                return {};
            }
            std::fill(held.read.marked.begin(), held.read.marked.end(), uint8_t{1});
        }
        held_target_keep_when_written(texture);   // a reader on the CPU of it whole
        held_target_write_back();
    }
    // Let go, the pixels went to a slot, or stay in the held buffer until anything is held again.
    Parked* p = parked_of(texture);
    if (p) pay_work_owed(p->state);
    if (p && !p->whole) return {};   // some of its pixels are still only the texture's
    if (!p && !was_held) return {};
    const Held& h = p ? p->state : held;
    return {h.pixels.data(), h.view.width, h.view.height, h.read.marked.data(), h.read.columns, h.known_pixel,
            p != nullptr};
}

HeldClaim held_target_claim(const SDL_Rect& wanted) {
    SDL_Renderer* renderer = sdl_context().renderer;
    if (!held.holding || !renderer) return {};
    HeldClaim claim{held.view, nullptr, held.read.columns, held.known_pixel, {}};
    const SDL_Rect whole{0, 0, held.view.width, held.view.height};
    SDL_Rect area{};
    if (!SDL_IntersectRect(&wanted, &whole, &area)) return claim;
    const TileSpan span = tiles_under(area);
    if (held.known) {
        scratch.unfilled.resize(held.read.marked.size());
        for (int ty = span.y0; ty < span.y1; ++ty)
            for (int tx = span.x0; tx < span.x1; ++tx) {
                uint8_t& read = held.read.row(ty)[tx];
                scratch.unfilled[static_cast<size_t>(ty) * held.read.columns + tx] = !read;
                read = 1;
            }
        held.read.grow(span.x0, span.y0, span.x1, span.y1);
        claim.unfilled = scratch.unfilled.data();
    } else {
        if (SDL_GetRenderTarget(renderer) != held.texture) SDL_SetRenderTarget(renderer, held.texture);
        if (!for_marked_runs(held.read, span, false, [&](const SDL_Rect& r) { return read_back(renderer, r); }))
            return {};
        for (int ty = span.y0; ty < span.y1; ++ty)
            std::fill(held.read.row(ty) + span.x0, held.read.row(ty) + span.x1, 1);
        held.read.grow(span.x0, span.y0, span.x1, span.y1);
    }
    const SDL_Rect first = tile_pixels(held.read, span.x0, span.x1, span.y0),
                   last = tile_pixels(held.read, span.x0, span.x1, span.y1 - 1);
    claim.tiles = {first.x, first.y, first.w, last.y + last.h - first.y};
    return claim;
}

void held_target_keep_when_written(SDL_Texture* texture) {
    if (!texture || is_wanted(texture)) return;
    std::move(wanted.begin() + 1, wanted.end(), wanted.begin());
    wanted.back() = texture;
}

HeldPixels held_target_kept_pixels(SDL_Texture* texture, bool leave_owed) {
    Parked* p = parked_of(texture);
    if (!p || !p->whole) return {};
    if (!leave_owed) pay_work_owed(p->state);
    fill_unread(p->state);   // a reader of them whole (a blended copy reads a clear's as the one pixel)
    return p->state.view;
}

void held_target_drawn_into(SDL_Texture* texture) {
    pay_work_reading(texture);
    if (Parked* p = parked_of(texture)) {
        settle_parked(*p);   // what it is owed lands under the draw
        p->state.texture = nullptr;
    }
    tell_stale(texture);
}

void held_target_tell_stale(void (*told)(SDL_Texture*)) { stale_told = told; }

bool held_target_owe(void (*work)()) {
    if (!scratch.may_owe || !held.holding) return false;
    held.work_owed = work;
    return true;
}

bool held_target_owe_reading(void (*work)(), SDL_Texture* reading) {
    if (!held_target_owe(work)) return false;
    held.work_reads = reading;
    return true;
}

void held_target_reading(SDL_Texture* texture) { scratch.waiting_reads = texture; }

bool held_target_owes(SDL_Texture* texture, void (*work)()) {
    const Parked* p = parked_of(texture);
    return p && p->state.work_owed == work;
}

bool held_target_take_owed(SDL_Texture* texture, void (*work)()) {
    Parked* p = parked_of(texture);
    if (!p || p->state.work_owed != work) return false;
    p->state.work_owed = nullptr;
    p->state.work_reads = nullptr;
    return true;
}

bool held_target_keeps(SDL_Texture* texture) { return parked_of(texture) != nullptr; }

void held_target_forget(SDL_Texture* texture) {
    pay_work_reading(texture);
    if (Parked* p = parked_of(texture)) {
        if (p->state.work_reads) finish_waiting();   // draws waiting on the held target may read what it lands
        p->state.texture = nullptr;   // never written
        p->state.work_owed = nullptr;
        p->state.work_reads = nullptr;
        // Its buffer goes to the next target held, in place of the one parking handed over (that
        // of the slot parked longest ago, likely out of the cache): the view copied out from its
        // buffer just before the frame's clear drops it is drawn again into the same one.
        if (!held.holding) {
            std::swap(held.pixels, p->state.pixels);
            held.view.pixels = held.pixels.data();
            p->state.view.pixels = p->state.pixels.data();
        }
    }
    tell_stale(texture);
    if (held.holding && held.texture == texture) {
        finish_waiting();
        note_drawn();
        held.holding = false;
        held.clear_owed.reset();   // the texture goes, or is cleared anew
    }
    // A frame that held none of the view drew nothing of it on the CPU.
    if (last_drawn.texture == texture) {
        if (!last_drawn.noted) last_drawn.most = false;
        last_drawn.noted = false;
    }
}

void held_target_release() {
    held_target_forget(held.texture);
    if (scratch.upload) SDL_DestroyTexture(scratch.upload);
    scratch.upload = nullptr;
    scratch.upload_w = scratch.upload_h = 0;
    held.holding = false;
    last_drawn = {};
    for (Parked& p : parked) {
        p.state.texture = nullptr;
        p.state.work_owed = nullptr;
        p.state.work_reads = nullptr;
    }
    wanted.fill(nullptr);
    kept_in_part = nullptr;
    if (stale_told) stale_told(nullptr);
}

}  // namespace gm
