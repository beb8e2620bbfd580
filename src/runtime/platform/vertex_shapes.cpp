#include "runtime/platform/vertex_shapes.h"

#include <cmath>

namespace gm {

bool whole_pixel(float v) { return v == std::floor(v) && std::fabs(v) < float(1 << 24); }

bool untinted_whole_texture_copy(const SDL_Vertex* v, int tw, int th, SDL_Rect& to) {
    static constexpr float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    for (int k = 0; k < 4; ++k)
        if (v[k].tex_coord.x != us[k] || v[k].tex_coord.y != vs[k] || !whole_pixel(v[k].position.x) ||
            !whole_pixel(v[k].position.y) || v[k].color.r != 255 || v[k].color.g != 255 || v[k].color.b != 255 ||
            v[k].color.a != 255)
            return false;
    to = {static_cast<int>(v[0].position.x), static_cast<int>(v[0].position.y), tw, th};
    return v[1].position.x == v[0].position.x + tw && v[1].position.y == v[0].position.y &&
           v[2].position.x == v[1].position.x && v[2].position.y == v[0].position.y + th &&
           v[3].position.x == v[0].position.x && v[3].position.y == v[2].position.y;
}

}  // namespace gm
