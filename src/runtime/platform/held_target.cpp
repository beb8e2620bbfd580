#include "runtime/platform/held_target.h"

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
    std::vector<uint8_t> marked;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // the marked tiles lie in [x0, x1) by [y0, y1)

    void reset(int w, int h) {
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

struct Held {
    bool holding = false;
    SDL_Texture* texture = nullptr;   // null: the window
    Tiles read, changed;
    std::vector<uint8_t> unfilled;    // tiles last handed over unfilled (held_target_claim)
    HeldPixels view;
    std::vector<uint32_t> pixels;
    // A texture of 32-bit pixels with or without alpha is read and written in its own format
    // (copies of whole rows); anything else through ARGB8888.
    bool own_format = false;
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    bool known = false;               // every pixel not yet read is `known_pixel` (a clear)
    uint32_t known_pixel = 0;
    std::vector<uint32_t> rows;       // pixels on their way back to a texture without alpha
    SDL_Texture* upload = nullptr;    // the written-back pixels on their way to anything else
    int upload_w = 0, upload_h = 0;
    void (*finish)() = nullptr;       // of the user who drew last
    // A clear the renderer has not done: the texture gets it on the way back, where the held
    // pixels going back do not cover it all.
    std::optional<SDL_Color> clear_owed;
};
Held held;

// The pixels last written back to a texture that readers on the CPU read whole (light maps
// blurred and multiplied), each pixel as reading it back gives it: kept in a second buffer
// while nothing draws into the texture, so that they are read without a copy.
struct Kept {
    SDL_Texture* texture = nullptr;   // null: none kept
    HeldPixels view;
    std::vector<uint32_t> pixels;
};
Kept kept;
// Textures read back by a reader on the CPU, the latest last: theirs are kept. Only a hint (a
// texture made anew in a freed one's place is kept as truly as any other).
std::array<SDL_Texture*, 16> wanted{};

bool is_wanted(SDL_Texture* texture) {
    return texture && std::find(wanted.begin(), wanted.end(), texture) != wanted.end();
}

void (*stale_told)(SDL_Texture*) = nullptr;

void drop_kept(SDL_Texture* texture) {
    if (kept.texture == texture) kept.texture = nullptr;
    if (stale_told && texture) stale_told(texture);   // null is the window here, not every texture
}

Uint32 format_of(SDL_Texture* texture) {
    Uint32 format = window_pixel_format();
    if (texture) SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    return format;
}

bool ensure_upload(SDL_Renderer* renderer, int w, int h) {
    if (held.upload && held.upload_w >= w && held.upload_h >= h) return true;
    if (held.upload) SDL_DestroyTexture(held.upload);
    held.upload_w = std::max(w, held.upload_w);
    held.upload_h = std::max(h, held.upload_h);
    held.upload = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    held.upload_w, held.upload_h);
    if (held.upload) SDL_SetTextureBlendMode(held.upload, SDL_BLENDMODE_NONE);
    return held.upload != nullptr;
}

void finish_waiting() {
    if (held.finish) held.finish();
}

// The pixels of tiles [tx0, tx1) of tile row ty, inside the target.
SDL_Rect tile_pixels(int tx0, int tx1, int ty) {
    const int x = tx0 * tile, y = ty * tile;
    return {x, y, std::min(tx1 * tile, held.view.width) - x, std::min(y + tile, held.view.height) - y};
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
            if (!f(tile_pixels(tx, end, ty))) return false;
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
void write_own_format(const SDL_Rect& r) {
    const uint32_t* from = held.pixels.data() + static_cast<size_t>(r.y) * held.view.width + r.x;
    if (held.view.alpha) {
        SDL_UpdateTexture(held.texture, &r, from, held.view.width * 4);
        return;
    }
    const int w = r.w, h = r.h, pitch = held.view.width;
    held.rows.resize(static_cast<size_t>(w) * h);
    uint32_t* to = held.rows.data();
    for (int y = 0; y < h; ++y, from += pitch, to += w)
        std::transform(from, from + w, to, [](uint32_t p) { return p & 0xFFFFFFu; });
    SDL_UpdateTexture(held.texture, &r, held.rows.data(), w * 4);
}

// Through a copy without blending, as every pixel drawn on the CPU always went back.
void write_through_upload(SDL_Renderer* renderer, const SDL_Rect& r) {
    SDL_UpdateTexture(held.upload, &r, held.pixels.data() + static_cast<size_t>(r.y) * held.view.width + r.x,
                      held.view.width * 4);
    SDL_RenderCopy(renderer, held.upload, &r, &r);
}

// Starts holding the target, none of its pixels read yet.
void hold(const DrawTarget& target) {
    drop_kept(target.texture);   // the held copy is drawn into from now on
    // Never shrunk: growing again would fill the new pixels with zeros first.
    const size_t count = static_cast<size_t>(target.width) * target.height;
    if (held.pixels.size() < count) held.pixels.resize(count);
    held.holding = true;
    held.known = false;
    held.clear_owed.reset();
    held.texture = target.texture;
    held.read.reset(target.width, target.height);
    held.changed.reset(target.width, target.height);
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
    const DrawTarget& target = target_current();
    const bool same = held.holding && held.texture == target.texture && held.view.width == target.width &&
                      held.view.height == target.height;
    if (same) return true;
    held_target_write_back();
    target_settle();   // a waiting clear lands before the pixels are read
    if (!sdl_context().renderer) return false;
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

void held_target_changed(const SDL_Rect& area) {
    const SDL_Rect whole{0, 0, held.view.width, held.view.height};
    SDL_Rect inside{};
    if (!held.holding || !SDL_IntersectRect(&area, &whole, &inside)) return;
    const TileSpan span = tiles_under(inside);
    for (int ty = span.y0; ty < span.y1; ++ty)
        std::fill(held.changed.row(ty) + span.x0, held.changed.row(ty) + span.x1, 1);
    held.changed.grow(span.x0, span.y0, span.x1, span.y1);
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
    if (held.finish != finish) finish_waiting();
    held.finish = finish;   // kept: finishing when nothing waits does nothing
}

namespace {

// Every pixel of the held target is in the buffer, those of a clear never read filled in now.
bool all_pixels_in_buffer() {
    const TileSpan all{0, 0, held.read.columns, held.read.rows};
    const bool all_read = for_marked_runs(held.read, all, false, [](const SDL_Rect&) { return false; });
    if (all_read) return true;
    if (!held.known) return false;
    for_marked_runs(held.read, all, false, [&](const SDL_Rect& r) {
        uint32_t* at = held.pixels.data() + static_cast<size_t>(r.y) * held.view.width + r.x;
        for (int y = 0; y < r.h; ++y, at += held.view.width) std::fill(at, at + r.w, held.known_pixel);
        return true;
    });
    return true;
}

// The written-back pixels of a texture that readers want go to the second buffer (the buffers
// trade places: nothing is copied).
void keep_written() {
    if (!is_wanted(held.texture) || !all_pixels_in_buffer()) return;
    std::swap(held.pixels, kept.pixels);
    kept.texture = held.texture;
    kept.view = held.view;
    kept.view.pixels = kept.pixels.data();
}

}  // namespace

// Does the clear the texture is owed where the changed tiles going back leave it: a fill without
// blending of those tiles writes what a clear writes there, and the tiles going back are not
// written twice.
void pay_owed_clear(SDL_Renderer* renderer) {
    if (!held.clear_owed) return;
    const SDL_Color c = *held.clear_owed;
    held.clear_owed.reset();
    Tiles& changed = held.changed;
    const TileSpan all{0, 0, changed.columns, changed.rows};
    static std::vector<SDL_Rect> left;
    left.clear();
    for_marked_runs(changed, all, false, [](const SDL_Rect& r) {
        left.push_back(r);
        return true;
    });
    if (left.empty()) return;
    if (SDL_GetRenderTarget(renderer) != held.texture) SDL_SetRenderTarget(renderer, held.texture);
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

void held_target_write_back() {
    if (!held.holding) return;
    finish_waiting();
    held.holding = false;
    SDL_Renderer* renderer = sdl_context().renderer;
    Tiles& changed = held.changed;
    if (!renderer) return;
    pay_owed_clear(renderer);
    if (changed.x1 <= changed.x0) {
        if (!held.known) keep_written();   // a clear alone is not worth filling in to keep
        return;
    }
    if (!held.own_format && !ensure_upload(renderer, held.view.width, held.view.height)) return;
    SDL_RenderFlush(renderer);   // what was drawn before lands first
    if (SDL_GetRenderTarget(renderer) != held.texture) SDL_SetRenderTarget(renderer, held.texture);
    for_marked_runs(changed, {changed.x0, changed.y0, changed.x1, changed.y1}, true, [&](const SDL_Rect& r) {
        if (held.own_format) write_own_format(r);
        else write_through_upload(renderer, r);
        return true;
    });
    keep_written();
}

HeldSource held_target_source(SDL_Texture* texture) {
    if (!held.holding || held.texture != texture || !texture) return {};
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
    held_target_write_back();
    // Written back, the pixels may have gone to the second buffer (kept for their readers).
    const uint32_t* pixels = kept.texture == texture ? kept.pixels.data() : held.pixels.data();
    return {pixels, held.view.width, held.view.height, held.read.marked.data(), held.read.columns, held.known_pixel};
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
        held.unfilled.resize(held.read.marked.size());
        for (int ty = span.y0; ty < span.y1; ++ty)
            for (int tx = span.x0; tx < span.x1; ++tx) {
                uint8_t& read = held.read.row(ty)[tx];
                held.unfilled[static_cast<size_t>(ty) * held.read.columns + tx] = !read;
                read = 1;
            }
        held.read.grow(span.x0, span.y0, span.x1, span.y1);
        claim.unfilled = held.unfilled.data();
    } else {
        if (SDL_GetRenderTarget(renderer) != held.texture) SDL_SetRenderTarget(renderer, held.texture);
        if (!for_marked_runs(held.read, span, false, [&](const SDL_Rect& r) { return read_back(renderer, r); }))
            return {};
        for (int ty = span.y0; ty < span.y1; ++ty)
            std::fill(held.read.row(ty) + span.x0, held.read.row(ty) + span.x1, 1);
        held.read.grow(span.x0, span.y0, span.x1, span.y1);
    }
    const SDL_Rect first = tile_pixels(span.x0, span.x1, span.y0), last = tile_pixels(span.x0, span.x1, span.y1 - 1);
    claim.tiles = {first.x, first.y, first.w, last.y + last.h - first.y};
    return claim;
}

void held_target_keep_when_written(SDL_Texture* texture) {
    if (!texture || is_wanted(texture)) return;
    std::move(wanted.begin() + 1, wanted.end(), wanted.begin());
    wanted.back() = texture;
}

HeldPixels held_target_kept_pixels(SDL_Texture* texture) {
    return texture && kept.texture == texture ? kept.view : HeldPixels{};
}

void held_target_drawn_into(SDL_Texture* texture) { drop_kept(texture); }

void held_target_tell_stale(void (*told)(SDL_Texture*)) { stale_told = told; }

void held_target_forget(SDL_Texture* texture) {
    drop_kept(texture);
    if (held.holding && held.texture == texture) {
        finish_waiting();
        held.holding = false;
        held.clear_owed.reset();   // the texture goes, or is cleared anew
    }
}

void held_target_release() {
    held_target_forget(held.texture);
    if (held.upload) SDL_DestroyTexture(held.upload);
    held.upload = nullptr;
    held.upload_w = held.upload_h = 0;
    held.holding = false;
    kept.texture = nullptr;
    wanted.fill(nullptr);
    if (stale_told) stale_told(nullptr);
}

}  // namespace gm
