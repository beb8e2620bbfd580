/*
 * Recognises quads that amount to plain rectangle copies, from exact float comparisons of their
 * corners. One test accepts only an untinted copy of the whole texture at its own size; the other
 * allows a single tint, scaling, mirroring and a half turn, and works out the texel and pixel
 * rectangles. Both fill their output before the last checks, so it counts only when they return
 * true.
 */
#include "runtime/platform/vertex_shapes.h"

#include <algorithm>
#include <cmath>

namespace gm {

// Below 2^24 a float holds each integer exactly; the limit also turns away infinity, which equals
// its own floor.
bool whole_pixel(float v) { return v == std::floor(v) && std::fabs(v) < float(1 << 24); }

bool untinted_whole_texture_copy(const SDL_Vertex* v, int tw, int th, SDL_Rect& to) {
    static constexpr float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    for (int k = 0; k < 4; ++k)
        if (v[k].tex_coord.x != us[k] || v[k].tex_coord.y != vs[k] || !whole_pixel(v[k].position.x) ||
            !whole_pixel(v[k].position.y) || v[k].color.r != 255 || v[k].color.g != 255 || v[k].color.b != 255 ||
            v[k].color.a != 255)
            return false;
    to = {static_cast<int>(v[0].position.x), static_cast<int>(v[0].position.y), tw, th};
    // Corner 1 must lie exactly tw to the right and corner 2 exactly th below, so no scaling is
    // left; the other equalities close the rectangle.
    return v[1].position.x == v[0].position.x + tw && v[1].position.y == v[0].position.y &&
           v[2].position.x == v[1].position.x && v[2].position.y == v[0].position.y + th &&
           v[3].position.x == v[0].position.x && v[3].position.y == v[2].position.y;
}

bool quad_copy(std::span<const SDL_Vertex> v, std::span<const int> indices, int tw, int th, int width, int height,
               QuadCopy& copy) {
    static constexpr int quad_indices[6] = {0, 1, 2, 0, 2, 3};
    if (v.size() != 4 || indices.size() != 6 || !std::equal(indices.begin(), indices.end(), quad_indices)) return false;
    auto same_colour = [&](const SDL_Vertex& a) {
        return a.color.r == v[0].color.r && a.color.g == v[0].color.g && a.color.b == v[0].color.b &&
               a.color.a == v[0].color.a;
    };
    if (!std::all_of(v.begin(), v.end(), same_colour)) return false;
    const bool upright = v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                         v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x;
    const bool texels_upright = v[0].tex_coord.y == v[1].tex_coord.y && v[1].tex_coord.x == v[2].tex_coord.x &&
                                v[2].tex_coord.y == v[3].tex_coord.y && v[3].tex_coord.x == v[0].tex_coord.x;
    const SDL_FPoint &a = v[0].position, &c = v[2].position;
    // Corners 0 and 2 fix an upright rectangle. The strict comparisons drop empty ones and those
    // whose corner 0 is at the top right or bottom left.
    const bool unturned = a.x < c.x && a.y < c.y, half_turned = a.x > c.x && a.y > c.y;
    if (!upright || !texels_upright || !(unturned || half_turned)) return false;
    for (const SDL_Vertex& k : v)
        if (!(std::fabs(k.position.x) < float(1 << 24) && std::fabs(k.position.y) < float(1 << 24))) return false;
    const SDL_Vertex& top_left = unturned ? v[0] : v[2];
    const SDL_Vertex& bottom_right = unturned ? v[2] : v[0];
    // Texels: the corner's cut toward zero, the size the float difference from there, cut.
    SDL_Rect from{static_cast<int>(top_left.tex_coord.x * static_cast<float>(tw)),
                  static_cast<int>(top_left.tex_coord.y * static_cast<float>(th)), 0, 0};
    // Subtracting the cut corner, not the float one, matters: from 2.75 to 10.5 the width is 8.5,
    // cut to 8, where the plain difference would give 7.
    from.w = static_cast<int>(bottom_right.tex_coord.x * static_cast<float>(tw) - static_cast<float>(from.x));
    from.h = static_cast<int>(bottom_right.tex_coord.y * static_cast<float>(th) - static_cast<float>(from.y));
    copy.mirror_x = from.w < 0;
    copy.mirror_y = from.h < 0;
    // A mirrored range starts at its far end and is turned to run forwards: from 10.5 to 2.75, x =
    // 10 and w = -7 become x = 3 and w = 7.
    if (copy.mirror_x) from.x -= (from.w = -from.w);
    if (copy.mirror_y) from.y -= (from.h = -from.h);
    // Places: the float rectangle, each of its numbers cut toward zero.
    const float x = top_left.position.x, y = top_left.position.y;
    // Sizes come from the uncut places: from 1.75 to 4.5 the width is 2, though the cut ends are 3
    // apart.
    const float w = bottom_right.position.x - x, h = bottom_right.position.y - y;
    copy.from = from;
    copy.to = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)};
    // An unmirrored copy of nothing on the target in floats is not drawn at all.
    const bool meets_target = x + w > 0 && y + h > 0 && x < static_cast<float>(width) && y < static_cast<float>(height);
    const bool inside_texture = from.x >= 0 && from.y >= 0 && from.x + from.w <= tw && from.y + from.h <= th;
    return from.w > 0 && from.h > 0 && copy.to.w > 0 && copy.to.h > 0 && inside_texture &&
           (meets_target || copy.mirror_x || copy.mirror_y);
}

}  // namespace gm
