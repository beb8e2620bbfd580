#include "runtime/platform/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "runtime/platform/added_rect.h"
#include "runtime/platform/blend.h"
#include "runtime/platform/blended_copy.h"
#include "runtime/platform/cpu_composite.h"
#include "runtime/platform/filled_rect.h"
#include "runtime/platform/frame_renderer.h"
#include "runtime/platform/held_target.h"
#include "runtime/platform/overlay_picture.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/vertex_shapes.h"
#include "runtime/platform/triangle_blit.h"
#include "runtime/platform/triangle_edges.h"

namespace gm {

namespace {

// All positions on one vertical or one horizontal line: nothing inside to fill.
bool no_area(std::span<const SDL_Vertex> vertices) {
    bool same_x = true, same_y = true;
    for (const SDL_Vertex& v : vertices) {
        same_x = same_x && v.position.x == vertices[0].position.x;
        same_y = same_y && v.position.y == vertices[0].position.y;
    }
    return same_x || same_y;
}

bool near_whole(double v) { return std::abs(v - std::round(v)) < 1e-3; }

// SDL's software renderer turns texture coordinates into texels by cutting off the fraction,
// so a coordinate a hair under a whole texel (29/550 as a float) reads one texel early, and a
// part one texel high then reads none and comes out in its plain colour. It copies rectangles
// from whole texels as given: an upright quad of whole pixels over whole texels, in one
// colour, goes that way. The texels and pixels it copies; false for anything else.
bool rect_copy(SDL_Texture* texture, const SDL_Vertex* v, int vertex_count, const int* indices, int index_count,
               SDL_Rect& from, SDL_Rect& to) {
    static constexpr int quad_indices[6] = {0, 1, 2, 0, 2, 3};
    if (!sdl_context().software || !texture || vertex_count != 4 || index_count != 6 ||
        !std::equal(indices, indices + 6, quad_indices))
        return false;
    for (int k = 0; k < 4; ++k)
        if (!whole_pixel(v[k].position.x) || !whole_pixel(v[k].position.y) ||
            std::memcmp(&v[k].color, &v[0].color, sizeof(SDL_Color)) != 0)
            return false;
    const bool upright = v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                         v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x &&
                         v[0].position.x < v[1].position.x && v[0].position.y < v[3].position.y &&
                         v[0].tex_coord.y == v[1].tex_coord.y && v[1].tex_coord.x == v[2].tex_coord.x &&
                         v[2].tex_coord.y == v[3].tex_coord.y && v[3].tex_coord.x == v[0].tex_coord.x &&
                         v[0].tex_coord.x < v[1].tex_coord.x && v[0].tex_coord.y < v[3].tex_coord.y;
    int tw = 0, th = 0;
    if (!upright || SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
    const double u0 = double(v[0].tex_coord.x) * tw, u1 = double(v[2].tex_coord.x) * tw;
    const double v0 = double(v[0].tex_coord.y) * th, v1 = double(v[2].tex_coord.y) * th;
    if (!near_whole(u0) || !near_whole(u1) || !near_whole(v0) || !near_whole(v1)) return false;
    const int l = static_cast<int>(std::round(u0)), t = static_cast<int>(std::round(v0));
    from = {l, t, static_cast<int>(std::round(u1)) - l, static_cast<int>(std::round(v1)) - t};
    to = {static_cast<int>(v[0].position.x), static_cast<int>(v[0].position.y),
          static_cast<int>(v[2].position.x - v[0].position.x), static_cast<int>(v[2].position.y - v[0].position.y)};
    return true;
}

bool copy_as_rect(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* v, int vertex_count,
                  const int* indices, int index_count) {
    SDL_Rect from, to;
    if (!rect_copy(texture, v, vertex_count, indices, index_count, from, to)) return false;
    const SDL_Color c = v[0].color;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopy(renderer, texture, &from, &to);
    SDL_SetTextureColorMod(texture, 255, 255, 255);   // geometry takes its colour from the vertices
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

// Textured draws the CPU does as SDL's software renderer would, into the target's pixels held
// on the CPU: rectangle copies (ours, or those the renderer makes of quads it is handed) and
// triangles.
bool drawn_on_cpu(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                  SDL_BlendMode mode) {
    SDL_Rect from, to;
    if (rect_copy(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                  static_cast<int>(indices.size()), from, to))
        return add_rect_on_cpu(texture, from, to, vertices[0].color) ||
               copy_on_cpu(texture, from, to, vertices[0].color, mode);
    int tw = 0, th = 0;
    QuadCopy copy;
    const DrawTarget& target = target_current();
    if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 &&
        quad_copy(vertices, indices, tw, th, target.width, target.height, copy))
        return copy_on_cpu(texture, copy.from, copy.to, vertices[0].color, mode, copy.mirror_x, copy.mirror_y);
    return draw_triangles_on_cpu(texture, vertices, indices, mode);
}

// Every pixel of the current target to one colour: held as cleared, draws on the CPU that follow
// read no pixel back, and the renderer clears it only where they leave it (a target they draw
// over whole it never clears).
void clear_current(SDL_Color c) {
    held_target_forget(target_current().texture);   // whatever is held of the target is cleared away
    if (!target_bind()) return;
    if (held_target_clear_later(c)) return;
    SDL_SetRenderDrawColor(sdl_context().renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(sdl_context().renderer);
}

// An opaque fill without blending over the whole target, which leaves nothing of what lay there.
bool fills_whole_target(std::span<const SDL_Vertex> vertices, std::span<const int> indices, const DrawTarget& target) {
    SDL_Rect r{};
    return sdl_context().software &&
           opaque_quad_rect(vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                            static_cast<int>(indices.size()), r) &&
           r.x <= 0 && r.y <= 0 && r.x + r.w >= target.width && r.y + r.h >= target.height;
}

// A view the CPU drew most of in the frame before (a light map multiplied or a darkness blended
// over it whole) is held from its frame's first draw, as cleared: the floor and the sprites drawn
// on the CPU go into its held pixels, and what takes it up whole next reads none of it back. Held
// so, a view the window does not show one for one would be written back whole at the frame's end.
void hold_view_from_first_draw() {
    SDL_Texture* view = target_current().texture;
    if (target_clear_waits_here() && view_fits_window() && held_target_drawn_most_last(view) &&
        target_hold_waiting_clear())
        held_target_keep_in_part(view);   // let go for the lights' maps, it is taken up again unread
}

}  // namespace

SDL_Color sdl_colour(int colour, double alpha) {
    return {static_cast<Uint8>(colour & 0xFF), static_cast<Uint8>((colour >> 8) & 0xFF),
            static_cast<Uint8>((colour >> 16) & 0xFF),
            static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0))};
}

void raster_triangles(SDL_Texture* texture, std::span<SDL_Vertex> vertices,
                      std::span<const int> indices, bool opaque, Placement placement) {
    SDL_Renderer* renderer = sdl_context().renderer;
    if (vertices.empty() || !renderer) return;
    const Affine& m = target_current().transform;
    if (placement != Placement::target_pixels)
        for (SDL_Vertex& v : vertices) {
            m.apply(v.position.x, v.position.y, v.position.x, v.position.y);
            if (placement == Placement::snapped) {
                v.position.x = std::round(v.position.x);
                v.position.y = std::round(v.position.y);
            }
        }

    SDL_BlendMode mode = blend_current_sdl_mode();
    if (mode == SDL_BLENDMODE_BLEND && (opaque || !texture) &&
        std::all_of(vertices.begin(), vertices.end(),
                    [](const SDL_Vertex& v) { return v.color.a == 255; }))
        mode = SDL_BLENDMODE_NONE;
    // SDL's software renderer fills flat rectangles ignoring any blend but plain alpha.
    bool software_flat = sdl_context().software && !texture && mode != SDL_BLENDMODE_NONE &&
                         mode != SDL_BLENDMODE_BLEND;
    bool accepted = mode != SDL_BLENDMODE_INVALID && !software_flat &&
                    (texture ? SDL_SetTextureBlendMode(texture, mode)
                             : SDL_SetRenderDrawBlendMode(renderer, mode)) == 0;
    // A draw that covers no pixel of the target (wholly outside it, or of no area once
    // snapped) changes nothing; the renderer would still pay for setting it up, and binding
    // its target would write back the pixels held on the CPU for nothing.
    const DrawTarget& target = target_current();
    const SDL_Rect covered = vertex_bounds(vertices, target.width, target.height);
    if (covered.w <= 0 || covered.h <= 0 || no_area(vertices)) return;
    // The renderer cannot blend this way: the CPU combines the draw with the target's pixels,
    // held there across such draws, so the renderer's target is not bound for it.
    const bool on_cpu = !accepted && !overlay_recording();
    // Such a fill is a clear: one owed before it is never done.
    if (accepted && !texture && mode == SDL_BLENDMODE_NONE && !overlay_recording() &&
        fills_whole_target(vertices, indices, target)) {
        clear_current(vertices[0].color);
        return;
    }
    if (!overlay_recording()) hold_view_from_first_draw();
    // Draws the CPU does as the renderer would go into the held pixels too, so the renderer's
    // target is not bound for them either.
    if (accepted && !overlay_recording() && drawn_on_cpu(texture, vertices, indices, mode)) return;
    if (accepted && !overlay_recording() && !texture &&
        (fill_held_rect(vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                        static_cast<int>(indices.size()), mode) ||
         fill_held_triangles(vertices, indices, mode)))
        return;
    if (!on_cpu && !target_bind()) return;
    if (overlay_recording()) {
        overlay_record_draw(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                            static_cast<int>(indices.size()), opaque);
        return;
    }
    if (on_cpu) {
        composite_on_cpu(texture, vertices, indices);
        return;
    }
    render_geometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                    static_cast<int>(indices.size()));
}

void render_geometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int vertex_count,
                     const int* indices, int index_count) {
    if (texture) held_target_settle(texture);   // what the CPU holds of a surface drawn from lands first
    if (copy_as_rect(renderer, texture, vertices, vertex_count, indices, index_count)) return;
    if (!texture && fill_as_rect(vertices, vertex_count, indices, index_count)) return;
    SDL_RenderGeometry(renderer, texture, vertices, vertex_count, indices, index_count);
}

void raster_quad(SDL_Texture* texture, SDL_Vertex (&quad)[4], bool opaque, Placement placement) {
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    raster_triangles(texture, quad, indices, opaque, placement);
}

void raster_clear(int colour, double alpha) { clear_current(sdl_colour(colour, alpha)); }

void raster_release() {
    cpu_composite_release();
    blended_copy_release();
}

}  // namespace gm
