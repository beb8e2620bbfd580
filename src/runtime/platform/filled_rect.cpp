/*
 * Replaces triangle rasterising of flat opaque shapes with plain fills, along two routes. One
 * writes ARGB words into the current target's pixels held on the CPU; the other has the renderer
 * fill a rectangle on the target it has bound. Each function tests its conditions first and
 * returns true once the draw is dealt with, which includes a shape that covers no pixel. On the
 * held route the order matters: the finisher is dropped, the pixels are fetched, the colour is
 * written, and only then is the changed area reported.
 */
#include "runtime/platform/filled_rect.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "runtime/platform/cpu_composite.h"
#include "runtime/platform/held_target.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/triangle_edges.h"
#include "runtime/platform/vertex_shapes.h"

namespace gm {

// Corners 0 and 2 are opposite in both accepted orders, so they alone give the rectangle. Corners
// (2,3), (10,3), (10,7), (2,7) give x 2, y 3, width 8, height 4. A quad without width or height
// still returns true, so callers must handle an empty rect.
bool opaque_quad_rect(const SDL_Vertex* v, int vertex_count, const int* indices, int index_count, SDL_Rect& rect) {
    static constexpr int quad_indices[6] = {0, 1, 2, 0, 2, 3};
    // The index count is tested before std::equal, which reads six entries whatever the count.
    if (vertex_count != 4 || index_count != 6 || !std::equal(indices, indices + 6, quad_indices) ||
        v[0].color.a != 255)
        return false;
    // Comparing each colour's bytes with corner 0 also carries its alpha of 255 over to the other
    // corners.
    for (int k = 0; k < 4; ++k)
        if (!whole_pixel(v[k].position.x) || !whole_pixel(v[k].position.y) ||
            std::memcmp(&v[k].color, &v[0].color, sizeof(SDL_Color)) != 0)
            return false;
    // Either way round, starting along a row or along a column.
    const bool rows_first = v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                            v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x;
    const bool columns_first = v[0].position.x == v[1].position.x && v[1].position.y == v[2].position.y &&
                               v[2].position.x == v[3].position.x && v[3].position.y == v[0].position.y;
    if (!rows_first && !columns_first) return false;
    const float left = std::min(v[0].position.x, v[2].position.x), right = std::max(v[0].position.x, v[2].position.x);
    const float top = std::min(v[0].position.y, v[2].position.y), bottom = std::max(v[0].position.y, v[2].position.y);
    // The positions have passed whole_pixel, so these casts drop no fraction.
    rect = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
    return true;
}

bool fill_held_rect(const SDL_Vertex* v, int vertex_count, const int* indices, int index_count, SDL_BlendMode mode) {
    static constexpr int quad_indices[6] = {0, 1, 2, 0, 2, 3};
    if (!sdl_context().software || mode != SDL_BLENDMODE_NONE || vertex_count != 4 || index_count != 6 ||
        !std::equal(indices, indices + 6, quad_indices) || v[0].color.a != 255 || !held_target_holds_current())
        return false;
    // Written as a negated "less than" so that NaN fails too. The bound also keeps the later casts
    // to int defined, as the widest difference stays under 2^25.
    for (int k = 0; k < 4; ++k)
        if (!(std::fabs(v[k].position.x) < float(1 << 24) && std::fabs(v[k].position.y) < float(1 << 24)) ||
            std::memcmp(&v[k].color, &v[0].color, sizeof(SDL_Color)) != 0)
            return false;
    // Corners 1 and 3 must be the other two corners of the box spanned by 0 and 2, with 1 on
    // corner 0's row. A quad that starts along a column is refused here, unlike in
    // opaque_quad_rect.
    const SDL_FPoint &a = v[0].position, &c = v[2].position;
    const bool upright = a.y == v[1].position.y && v[1].position.x == c.x && c.y == v[3].position.y &&
                         v[3].position.x == a.x;
    const bool unturned = a.x < c.x && a.y < c.y, half_turned = a.x > c.x && a.y > c.y;
    if (!upright || !(unturned || half_turned)) return false;
    const SDL_FPoint& top_left = unturned ? a : c;
    const SDL_FPoint& bottom_right = unturned ? c : a;
    // The size is cut from the float difference, not taken between cut corners: from (1.6, 2.2) to
    // (4.3, 2.9) gives x 1, y 2, width 2, and a height of 0.7 raised to 1.
    const SDL_Rect fill{static_cast<int>(top_left.x), static_cast<int>(top_left.y),
                        std::max(static_cast<int>(bottom_right.x - top_left.x), 1),
                        std::max(static_cast<int>(bottom_right.y - top_left.y), 1)};
    const DrawTarget& target = target_current();
    const SDL_Rect whole{0, 0, target.width, target.height};
    SDL_Rect inside{};
    if (!SDL_IntersectRect(&fill, &whole, &inside)) return true;   // nothing of it lands
    held_target_set_finisher(nullptr);   // it lands at once
    std::optional<uint32_t> clear;   // tiles of a clear it covers whole are not filled with it first
    const HeldPixels held = held_target_pixels_to_overwrite(inside, clear);
    if (!held.pixels) return false;
    const SDL_Color col = v[0].color;
    // Packed as ARGB with full alpha: red 255, green 128, blue 0 becomes 0xFFFF8000.
    const uint32_t pixel = 0xFF000000u | uint32_t(col.r) << 16 | uint32_t(col.g) << 8 | col.b;
    uint32_t* row = held.pixels + static_cast<size_t>(inside.y) * held.width + inside.x;
    for (int y = 0; y < inside.h; ++y, row += held.width) std::fill_n(row, inside.w, pixel);
    held_target_changed(inside);
    return true;
}

bool fill_held_triangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices, SDL_BlendMode mode) {
    // The empty test must come before vertices[0] is read.
    if (!sdl_context().software || mode != SDL_BLENDMODE_NONE || vertices.empty() || vertices[0].color.a != 255 ||
        !held_target_holds_current() || !flat_filled_as_triangles(vertices, indices))
        return false;
    for (const SDL_Vertex& v : vertices)
        if (!(std::fabs(v.position.x) < float(1 << 24) && std::fabs(v.position.y) < float(1 << 24))) return false;
    const DrawTarget& target = target_current();
    const SDL_Rect bounds = vertex_bounds(vertices, target.width, target.height);
    if (bounds.w <= 0 || bounds.h <= 0) return true;   // nothing of it lands
    held_target_set_finisher(nullptr);   // it lands at once
    // Triangles can leave pixels of their bounds uncovered, so this asks for the ordinary held
    // pixels, not those to overwrite as fill_held_rect does.
    const HeldPixels held = held_target_pixels(bounds);
    if (!held.pixels) return false;
    const SDL_Color col = vertices[0].color;
    const uint32_t pixel = 0xFF000000u | uint32_t(col.r) << 16 | uint32_t(col.g) << 8 | col.b;
    // Each span is half open: from is written, to is not.
    for_each_triangle_span(vertices, indices, held.width, held.height, [&](int y, int from, int to) {
        uint32_t* row = held.pixels + static_cast<size_t>(y) * held.width;
        std::fill(row + from, row + to, pixel);
    });
    held_target_changed(bounds);
    return true;
}

// Unlike the held fills, this takes the blend mode from the renderer's own state and puts the
// renderer's draw colour back after the fill.
bool fill_as_rect(const SDL_Vertex* v, int vertex_count, const int* indices, int index_count) {
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    SDL_Rect rect{};
    if (!renderer || !sdl_context().software || SDL_GetRenderDrawBlendMode(renderer, &mode) != 0 ||
        mode != SDL_BLENDMODE_NONE || !opaque_quad_rect(v, vertex_count, indices, index_count, rect))
        return false;
    if (rect.w == 0 || rect.h == 0) return true;   // no pixel inside
    const SDL_Color c = v[0].color;
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer, &rect);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    // Over the whole target it is a clear: draws on the CPU that follow read no pixel back. Only
    // when the renderer draws into that target, not into a scratch texture of a draw on the CPU.
    const DrawTarget& target = target_current();
    // The rectangle may overhang: x -2 with width 324 reaches 322 and so covers a target 320 wide.
    if (SDL_GetRenderTarget(renderer) == target.texture && rect.x <= 0 && rect.y <= 0 &&
        rect.x + rect.w >= target.width && rect.y + rect.h >= target.height)
        held_target_cleared(c);
    return true;
}

}  // namespace gm
