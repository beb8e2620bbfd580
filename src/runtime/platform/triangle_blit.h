#pragma once
// Textured triangles drawn on the CPU exactly as SDL's software renderer draws them: the
// same whole-pixel corners, the same top-left fill rule, the same nearest texel and the same
// integer blending, so a picture is the same pixel for pixel whichever of the two drew it.
// SDL's renderer sets every such triangle up and blends it through its generic per-pixel
// path; turned sprites are drawn every frame, so this does it in a tight loop instead.

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "runtime/platform/held_target.h"
#include "runtime/platform/texel_spans.h"
#include "runtime/platform/vertex_shapes.h"

namespace gm {

// Pixels to draw into, packed 0xAARRGGBB (ARGB8888, or RGB888 with `alpha` false: then the
// top byte carries nothing and is written as `no_alpha` into the pixels a draw changes: zero
// as SDL writes it, 0xFF000000 for pixels held as reading them back gives them).
struct BlitTarget {
    uint32_t* pixels = nullptr;
    int pitch = 0;   // in pixels
    int width = 0;
    int height = 0;
    bool alpha = true;
    int left = 0;    // where pixels[0] lies on the whole target
    int top = 0;
    uint32_t no_alpha = 0;
};

// The blends drawn here: none, normal alpha and additive.
bool triangle_blit_mode(SDL_BlendMode mode);

// Whether SDL's software renderer draws these triangles one by one as textured triangles
// (and not some of them as copied rectangles): a mirrored upright quad, or triangles none of
// which has two corners on one row or one column. Positions in target pixels.
bool drawn_as_triangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices);

// The target pixels the triangles can touch, inside a target of that size; empty when none.
SDL_Rect triangles_bounds(std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                          int target_width, int target_height);

// Draws the triangles (index triples, in order) into the target, clipped to the part of the
// target it holds. Every vertex has the first vertex's colour. False, drawing nothing, when a
// corner's texel lies outside the source (SDL would read outside the texture).
bool blit_triangles(const TexelSource& source, std::span<const SDL_Vertex> vertices,
                    std::span<const int> indices, SDL_BlendMode mode, BlitTarget& target);

// Copies the `from` texels of the source to the `to` pixels of the target, of another size, as
// SDL's software renderer copies a rectangle it has to scale: each pixel takes the texel its
// 16.16 step lands on (nearest), tinted by `tint` and blended with SDL's integer arithmetic.
// Only for a `to` that lies wholly on the target (SDL scales through a temporary surface
// otherwise) and a `from` inside the source; false, drawing nothing, for anything else.
bool copy_scaled(const TexelSource& source, const SDL_Rect& from, const SDL_Rect& to, SDL_Color tint,
                 SDL_BlendMode mode, BlitTarget& target);

// Copies the `from` texels of the source to the `to` pixels of the target as SDL's software
// renderer copies a rectangle that it scales partly off the target, or mirrors: the texels are
// first stretched untinted onto a surface of `to`'s size (each pixel the texel its 16.16 step
// lands on), mirrored across and down as asked, and that surface is blitted unscaled onto the
// target at `to`, cut to the target pixel for pixel, tinted and blended by SDL's unscaled
// blitters; so too a copy of the same size, which it blits straight. Mirrored copies in the normal and additive blends only; false, drawing nothing,
// for those in another blend and for a `from` outside the source.
bool copy_stretched(const TexelSource& source, const SDL_Rect& from, const SDL_Rect& to, SDL_Color tint,
                    SDL_BlendMode mode, bool mirror_x, bool mirror_y, BlitTarget& target);

// A quad that SDL's software renderer copies as a rectangle (`copy`, see vertex_shapes.h), as it
// draws it alone without blending onto clear pixels of a whole_width x whole_height target:
// scaled, stretched or mirrored, each pixel its texel (nearest, by 16.16 steps) tinted. Where
// it lands within `clip`: `on`, and the texel column of each of its columns and the texel row of
// each of its rows. False for a `from` outside the source (or of 2^15 texels or more across),
// or a copy scaled wholly on the whole target but not wholly inside the clip.
struct CopyTexels {
    SDL_Rect on{};
    std::vector<int> columns, rows;
};
bool copy_alone_texels(const TexelSource& source, const QuadCopy& copy, int whole_width, int whole_height,
                       const SDL_Rect& clip, CopyTexels& out);
// That copy drawn into the target's pixels it holds; false, drawing nothing, as above.
bool copy_alone(const TexelSource& source, const QuadCopy& copy, SDL_Color tint, int whole_width, int whole_height,
                BlitTarget& target);

// Copies the `from` texels of a sprite frame's zoomed copy (`plain` its frame, each pixel a
// zoom x zoom block) onto the same-sized `to` of the target, as SDL's software renderer copies
// a rectangle it need not scale, untinted: without blending texel for pixel, in the normal
// blend with its per-pixel-alpha blit (alpha_blit.h). Clipped to the target pixel for pixel.
// False, drawing nothing, for another blend or a `from` outside the copy.
bool copy_zoomed(const TexelSource& plain, int zoom, const SDL_Rect& from, const SDL_Rect& to, SDL_BlendMode mode,
                 const HeldPixels& target);

// A rectangle copy into the current target's held pixels (see held_target.h), when SDL's
// software renderer would draw it as copy_scaled, copy_stretched or copy_zoomed do and the
// texture's pixels are known (a plain frame, tileset or line of text; a frame's zoomed copy
// unscaled and untinted). False, with nothing drawn, otherwise.
bool copy_on_cpu(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, SDL_Color tint, SDL_BlendMode mode,
                 bool mirror_x = false, bool mirror_y = false);

// Draws textured triangles into the current target on the CPU when SDL's software renderer
// would draw them as triangles and the texture's pixels are known: into the target's pixels
// held on the CPU (see held_target.h), so that a run of such draws reads the target back
// and writes it again once. False, with nothing drawn, otherwise.
bool draw_triangles_on_cpu(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                           std::span<const int> indices, SDL_BlendMode mode);

}  // namespace gm
