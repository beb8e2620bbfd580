#include "runtime/platform/blended_surface_copy.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "runtime/platform/blend.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/texture_texels.h"
#include "runtime/platform/vertex_shapes.h"
#include "runtime/worker_pool.h"

namespace gm {

namespace {

constexpr int band_rows = 16;
constexpr int spread_from_pixels = 1 << 16;   // fewer are done before the threads would wake

}  // namespace

bool blend_surface_copy_on_cpu(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                               std::span<const int> indices, const HeldPixels& held) {
    SDL_Renderer* renderer = sdl_context().renderer;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    if (!renderer || !sdl_context().software || !texture ||
        SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    SDL_Rect to;
    static constexpr int quad[6] = {0, 1, 2, 0, 2, 3};
    if (vertices.size() != 4 || indices.size() != 6 || !std::equal(indices.begin(), indices.end(), quad) ||
        !untinted_whole_texture_copy(vertices.data(), tw, th, to))
        return false;
    if (!texels_readable(texture, access)) return false;

    SDL_Rect area;
    const SDL_Rect inside{0, 0, held.width, held.height};
    if (!SDL_IntersectRect(&to, &inside, &area)) return true;
    const SDL_Rect texels{area.x - to.x, area.y - to.y, area.w, area.h};
    TexelRows source;
    if (!texture_texel_rows(texture, tw, texels, source)) return false;
    // Each pixel reads its own texel and itself alone: bands of rows over the worker threads.
    for_row_bands(area.h, band_rows, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            uint32_t* row = held.pixels + static_cast<size_t>(area.y + y) * held.width + area.x;
            blend_pixels(reinterpret_cast<const Uint8*>(source.rows + static_cast<size_t>(y) * source.pitch),
                         reinterpret_cast<Uint8*>(row), static_cast<size_t>(area.w));
            if (!held.alpha)   // held as reading back a target without alpha gives it
                for (int x = 0; x < area.w; ++x) row[x] |= 0xFF000000u;
        }
    }, area.w * area.h >= spread_from_pixels);
    held_target_changed(area);
    return true;
}

}  // namespace gm
