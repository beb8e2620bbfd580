#include "runtime/platform/raster.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/platform/blend.h"
#include "runtime/platform/overlay_picture.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/triangle_blit.h"

namespace gm {

namespace {

struct Scratch {
    SDL_Texture* target = nullptr;   // the primitive drawn alone
    SDL_Texture* upload = nullptr;   // the combined pixels going back
    int width = 0;
    int height = 0;
};
Scratch scratch;

bool ensure_scratch(SDL_Renderer* renderer, int w, int h) {
    if (scratch.target && scratch.width >= w && scratch.height >= h) return true;
    raster_release();
    scratch.width = std::max(w, scratch.width);
    scratch.height = std::max(h, scratch.height);
    scratch.target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                       scratch.width, scratch.height);
    scratch.upload = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                       SDL_TEXTUREACCESS_STREAMING, scratch.width, scratch.height);
    return scratch.target && scratch.upload;
}

// Covered pixels of the target, clipped: the bounding box of the transformed vertices.
SDL_Rect bounds(std::span<const SDL_Vertex> vertices, int w, int h) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const SDL_Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    int l = std::max(0, static_cast<int>(std::floor(x0)));
    int t = std::max(0, static_cast<int>(std::floor(y0)));
    int r = std::min(w, static_cast<int>(std::ceil(x1)) + 1);
    int b = std::min(h, static_cast<int>(std::ceil(y1)) + 1);
    return {l, t, std::max(0, r - l), std::max(0, b - t)};
}

// All positions on one vertical or one horizontal line: nothing inside to fill.
bool no_area(std::span<const SDL_Vertex> vertices) {
    bool same_x = true, same_y = true;
    for (const SDL_Vertex& v : vertices) {
        same_x = same_x && v.position.x == vertices[0].position.x;
        same_y = same_y && v.position.y == vertices[0].position.y;
    }
    return same_x || same_y;
}

// The renderer cannot blend this way: draw the primitive alone, then combine its pixels
// with the target's on the CPU and write the result back unblended.
void composite_on_cpu(SDL_Renderer* renderer, SDL_Texture* texture,
                      std::span<SDL_Vertex> vertices, std::span<const int> indices) {
    const DrawTarget& target = target_current();
    SDL_Rect area = bounds(vertices, target.width, target.height);
    if (area.w <= 0 || area.h <= 0) return;
    if (!ensure_scratch(renderer, target.width, target.height)) return;

    SDL_SetRenderTarget(renderer, scratch.target);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer, &area);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
    std::vector<Uint8> src(static_cast<size_t>(area.w) * area.h * 4);
    std::vector<Uint8> dst(src.size());
    SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGBA32, src.data(), area.w * 4);
    SDL_SetRenderTarget(renderer, target.texture);
    SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGBA32, dst.data(), area.w * 4);

    for (size_t p = 0; p < src.size(); p += 4) {
        if (src[p + 3] == 0) continue;   // not covered by the primitive
        float sa = src[p + 3] / 255.0f, da = dst[p + 3] / 255.0f;
        for (int ch = 0; ch < 4; ++ch) {
            float s = src[p + ch] / 255.0f, d = dst[p + ch] / 255.0f;
            float out = blend_channel(s, d, sa, da, ch == 3);
            dst[p + ch] = static_cast<Uint8>(std::lround(out * 255.0f));
        }
    }
    SDL_Rect from{0, 0, area.w, area.h};
    SDL_UpdateTexture(scratch.upload, &from, dst.data(), area.w * 4);
    SDL_SetTextureBlendMode(scratch.upload, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, scratch.upload, &from, &area);
}

}  // namespace

SDL_Color sdl_colour(int colour, double alpha) {
    return {static_cast<Uint8>(colour & 0xFF), static_cast<Uint8>((colour >> 8) & 0xFF),
            static_cast<Uint8>((colour >> 16) & 0xFF),
            static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0))};
}

void raster_triangles(SDL_Texture* texture, std::span<SDL_Vertex> vertices,
                      std::span<const int> indices, bool opaque, Placement placement) {
    if (vertices.empty() || !target_bind()) return;
    SDL_Renderer* renderer = sdl_context().renderer;
    const Affine& m = target_current().transform;
    if (placement != Placement::target_pixels)
        for (SDL_Vertex& v : vertices) {
            m.apply(v.position.x, v.position.y, v.position.x, v.position.y);
            if (placement == Placement::snapped) {
                v.position.x = std::round(v.position.x);
                v.position.y = std::round(v.position.y);
            }
        }

    // A draw that covers no pixel of the target (wholly outside it, or of no area once
    // snapped) changes nothing; the renderer would still pay for setting it up.
    const DrawTarget& target = target_current();
    const SDL_Rect covered = bounds(vertices, target.width, target.height);
    if (covered.w <= 0 || covered.h <= 0 || no_area(vertices)) return;
    if (overlay_recording()) {
        overlay_record_draw(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                            static_cast<int>(indices.size()), opaque);
        return;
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
    if (!accepted) {
        composite_on_cpu(renderer, texture, vertices, indices);
        return;
    }
    if (draw_triangles_on_cpu(texture, vertices, indices, mode)) return;
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void raster_quad(SDL_Texture* texture, SDL_Vertex (&quad)[4], bool opaque, Placement placement) {
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    raster_triangles(texture, quad, indices, opaque, placement);
}

void raster_clear(int colour, double alpha) {
    if (!target_bind()) return;
    SDL_Color c = sdl_colour(colour, alpha);
    SDL_SetRenderDrawColor(sdl_context().renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(sdl_context().renderer);
}

void raster_release() {
    if (scratch.target) SDL_DestroyTexture(scratch.target);
    if (scratch.upload) SDL_DestroyTexture(scratch.upload);
    scratch = {};
}

}  // namespace gm
