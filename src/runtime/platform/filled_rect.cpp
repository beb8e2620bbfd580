#include "runtime/platform/filled_rect.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/platform/held_target.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/vertex_shapes.h"

namespace gm {

bool opaque_quad_rect(const SDL_Vertex* v, int vertex_count, const int* indices, int index_count, SDL_Rect& rect) {
    static constexpr int quad_indices[6] = {0, 1, 2, 0, 2, 3};
    if (vertex_count != 4 || index_count != 6 || !std::equal(indices, indices + 6, quad_indices) ||
        v[0].color.a != 255)
        return false;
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
    rect = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
    return true;
}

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
    if (SDL_GetRenderTarget(renderer) == target.texture && rect.x <= 0 && rect.y <= 0 &&
        rect.x + rect.w >= target.width && rect.y + rect.h >= target.height)
        held_target_cleared(c);
    return true;
}

}  // namespace gm
