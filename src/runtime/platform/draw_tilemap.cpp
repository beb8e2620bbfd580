#include "runtime/platform/draw_tilemap.h"
#include "runtime/console.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "runtime/layers.h"
#include "runtime/platform/blend.h"
#include "runtime/platform/frame_renderer.h"
#include "runtime/platform/held_target.h"
#include "runtime/platform/overlay_picture.h"
#include "runtime/platform/raster.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/texture_store.h"

namespace gm {

namespace {

std::set<int> reported;

// Vertices of one draw, kept between frames so drawing a layer allocates nothing.
struct Batch {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void clear() {
        vertices.clear();
        indices.clear();
    }
};
Batch batches[3];

// An opaque tile copied whole from the tileset's zoomed copy, its corner in target pixels.
struct TileCopy {
    int x, y, tile;
};
std::vector<TileCopy> tile_copies;
std::vector<SDL_Rect> tile_rects;   // each copy's pixels inside the target

void add_quad(Batch& batch, float x0, float y0, float x1, float y1, float u, float v, float du,
              float dv, SDL_Color colour) {
    const int base = static_cast<int>(batch.vertices.size());
    batch.vertices.push_back({{x0, y0}, colour, {u, v}});
    batch.vertices.push_back({{x1, y0}, colour, {u + du, v}});
    batch.vertices.push_back({{x1, y1}, colour, {u + du, v + dv}});
    batch.vertices.push_back({{x0, y1}, colour, {u, v + dv}});
    batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Where a drawing-space point lands in the target, rounded as a snapped draw rounds it.
void snapped_point(const Affine& m, float x, float y, float& ox, float& oy) {
    m.apply(x, y, ox, oy);
    ox = std::round(ox);
    oy = std::round(oy);
}

// The part of drawing space the current target shows: its corners mapped back.
void visible_area(double& x0, double& y0, double& x1, double& y1) {
    const DrawTarget& t = target_current();
    const Affine& m = t.transform;
    double det = m.a * m.d - m.b * m.c;
    x0 = y0 = 1e300;
    x1 = y1 = -1e300;
    if (det == 0) return;
    const double cx[4] = {0, double(t.width), double(t.width), 0};
    const double cy[4] = {0, 0, double(t.height), double(t.height)};
    for (int k = 0; k < 4; ++k) {
        double dx = cx[k] - m.tx, dy = cy[k] - m.ty;
        double rx = (m.d * dx - m.c * dy) / det, ry = (-m.b * dx + m.a * dy) / det;
        x0 = std::min(x0, rx);
        y0 = std::min(y0, ry);
        x1 = std::max(x1, rx);
        y1 = std::max(y1, ry);
    }
}

// The tiles' rows into pixels held on the CPU, as a copy into the texture would leave them
// once read back (a target without alpha with its alpha full).
void write_tiles_held(const HeldPixels& held, const PixelRows& rows, int w, int h, int columns,
                      const std::vector<SDL_Rect>& inside) {
    const uint32_t alpha = held.alpha ? 0 : 0xFF000000u;
    for (size_t k = 0; k < tile_copies.size(); ++k) {
        const TileCopy& t = tile_copies[k];
        const SDL_Rect& to = inside[k];
        if (to.w <= 0 || to.h <= 0) continue;
        const uint32_t* from = rows.pixels + static_cast<size_t>((t.tile / columns) * h + (to.y - t.y)) * rows.width +
                               (t.tile % columns) * w + (to.x - t.x);
        uint32_t* at = held.pixels + static_cast<size_t>(to.y) * held.width + to.x;
        for (int y = 0; y < to.h; ++y, from += rows.width, at += held.width)
            std::transform(from, from + to.w, at, [alpha](uint32_t p) { return p | alpha; });
        held_target_changed(to, false);
    }
}

// The tiles written straight into the target's pixels, row by row from the zoomed copy as its
// texture holds them: the very bytes the renderer's copy would write, cut by the target's
// edge the same way. (SDL's software renderer copies aligned rows with stores that bypass
// the cache, so the composition reading the frame next fetched it from memory again.) Where
// the target's pixels are held on the CPU, or the tiles are the frame's first draw and cover
// all of them, they go into the held pixels instead: the draws on the CPU that follow (sprites,
// particles) then read nothing back. False, with nothing drawn, when the target is not a
// texture of the copy's own pixel format.
bool write_tiles(int tileset, int zoom, int tile_width, int tile_height, int columns, bool on_whole_pixels) {
    const DrawTarget& target = target_current();
    SDL_Renderer* renderer = sdl_context().renderer;
    if (!renderer || !sdl_context().software || !target.texture || overlay_recording()) return false;
    const PixelRows rows = tileset_zoomed_rows(tileset, zoom);
    Uint32 format = 0;
    if (!rows.pixels || SDL_QueryTexture(target.texture, &format, nullptr, nullptr, nullptr) != 0 ||
        format != window_pixel_format())
        return false;
    const int w = tile_width * zoom, h = tile_height * zoom;
    tile_rects.clear();
    int64_t covered = 0;
    SDL_Rect bounds{};
    for (const TileCopy& t : tile_copies) {
        const int x0 = std::max(t.x, 0), y0 = std::max(t.y, 0);
        const int x1 = std::min(t.x + w, target.width), y1 = std::min(t.y + h, target.height);
        const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        tile_rects.push_back(r);
        covered += int64_t(r.w) * r.h;
        SDL_UnionRect(&bounds, &r, &bounds);
    }
    // Tiles of a layer on whole pixels meet edge to edge without overlapping, so covering the
    // target's area is covering each of its pixels: then the frame's waiting clear would be
    // wholly overwritten.
    const bool whole = on_whole_pixels && target_clear_waits_here() && covered == int64_t(target.width) * target.height;
    if (whole) target_drop_waiting_clear();
    // Held, a view that the window does not show one for one would be written back whole, a pass
    // more than the renderer's copy of the tiles; and on frames that draw little else on the CPU
    // (the last one drew less than half of the view) its copy onto the window costs more than
    // the renderer's.
    const bool into_held = whole ? view_fits_window() && held_target_drawn_most_last(target.texture)
                                 : held_target_holds_current();
    // The held pixels are ARGB8888 (a target without alpha's with their alpha full): tiles in the
    // target's own format go in as they are only when it is one of those.
    const bool held_as_own = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    if (held_as_own && into_held) {
        held_target_set_finisher(nullptr);   // each layer lands at once
        const HeldPixels held = whole ? held_target_pixels_written_whole() : held_target_pixels(bounds);
        if (held.pixels) {
            write_tiles_held(held, rows, w, h, columns, tile_rects);
            return true;
        }
    }
    if (!target_bind()) return false;
    SDL_RenderFlush(renderer);   // what was drawn before the tiles lands first
    for (size_t k = 0; k < tile_copies.size(); ++k) {
        const TileCopy& t = tile_copies[k];
        const SDL_Rect& to = tile_rects[k];
        if (to.w <= 0 || to.h <= 0) continue;
        const int sx = (t.tile % columns) * w + (to.x - t.x), sy = (t.tile / columns) * h + (to.y - t.y);
        SDL_UpdateTexture(target.texture, &to, rows.pixels + static_cast<size_t>(sy) * rows.width + sx, rows.width * 4);
    }
    return true;
}

}  // namespace

void draw_tilemap(const Tilemap& tilemap) {
    TilesetView set = tileset_texture(tilemap.tileset);
    if (!set.texture) {
        if (reported.insert(tilemap.tileset).second)
            console_printf("tileset %d has no pixels to draw\n", tilemap.tileset);
        return;
    }
    double x0, y0, x1, y1;
    visible_area(x0, y0, x1, y1);
    double ox = tilemap.x.value(), oy = tilemap.y.value();
    int tw = set.tile_width, th = set.tile_height;
    int c0 = std::max(0, static_cast<int>(std::floor((x0 - ox) / tw)));
    int r0 = std::max(0, static_cast<int>(std::floor((y0 - oy) / th)));
    int c1 = std::min(tilemap.width - 1, static_cast<int>(std::floor((x1 - ox) / tw)));
    int r1 = std::min(tilemap.height - 1, static_cast<int>(std::floor((y1 - oy) / th)));
    if (c1 < c0 || r1 < r0) return;

    // Opaque tiles are copied, the rest blended; tiles never overlap, so the batches give
    // the same picture as one. At a whole-number zoom opaque tiles are copied pixel for pixel
    // from the tileset's zoomed copy (cut by the target's edge as stretching would cut them).
    Batch& opaque = batches[0];
    Batch& blended = batches[1];
    Batch& zoomed = batches[2];
    for (Batch& b : batches) b.clear();
    tile_copies.clear();
    const DrawTarget& target = target_current();
    const int zoom = target.transform.whole_zoom();
    const SDL_BlendMode mode = blend_current_sdl_mode();
    const bool copies = mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_NONE;
    const bool zoomed_copies = zoom >= 1 && copies && tileset_zoomed_rows(tilemap.tileset, zoom).pixels;
    const SDL_Color colour = sdl_colour(0xFFFFFF, 1.0);   // layers are not faded by the draw alpha
    const float iw = 1.0f / (set.columns * tw);
    const float ih = 1.0f / ((set.tile_count / set.columns) * th);
    const float du = tw * iw, dv = th * ih;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            int tile = tilemap.at(c, r);
            if (tile <= 0 || tile >= set.tile_count) continue;
            float u = static_cast<float>((tile % set.columns) * tw) * iw;
            float v = static_cast<float>((tile / set.columns) * th) * ih;
            float px = static_cast<float>(ox + c * tw), py = static_cast<float>(oy + r * th);
            const bool opaque_tile = (*set.opaque_tiles)[tile];
            if (zoomed_copies && opaque_tile) {
                float left, top, right, bottom;
                snapped_point(target.transform, px, py, left, top);
                snapped_point(target.transform, px + tw, py + th, right, bottom);
                if (right - left == tw * zoom && bottom - top == th * zoom) {
                    tile_copies.push_back({static_cast<int>(left), static_cast<int>(top), tile});
                    continue;
                }
            }
            add_quad(opaque_tile ? opaque : blended, px, py, px + tw, py + th, u, v, du, dv, colour);
        }
    }
    if (!tile_copies.empty() && !write_tiles(tilemap.tileset, zoom, tw, th, set.columns, ox == std::floor(ox) && oy == std::floor(oy))) {
        for (const TileCopy& t : tile_copies) {
            const float u = static_cast<float>((t.tile % set.columns) * tw) * iw;
            const float v = static_cast<float>((t.tile / set.columns) * th) * ih;
            add_quad(zoomed, static_cast<float>(t.x), static_cast<float>(t.y), static_cast<float>(t.x + tw * zoom),
                     static_cast<float>(t.y + th * zoom), u, v, du, dv, colour);
        }
        // Only tiles that cannot be written straight into the frame need the copy's texture.
        if (SDL_Texture* zoomed_texture = tileset_texture_zoomed(tilemap.tileset, zoom))
            raster_triangles(zoomed_texture, zoomed.vertices, zoomed.indices, true, Placement::target_pixels);
    }
    raster_triangles(set.texture, opaque.vertices, opaque.indices, true, Placement::snapped);
    raster_triangles(set.texture, blended.vertices, blended.indices, false, Placement::snapped);
}

}  // namespace gm
