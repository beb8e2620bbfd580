#pragma once
// Textured triangles combined into held target pixels on the CPU, texel by texel exactly as
// SDL's software renderer would draw them alone (when it draws them one by one as triangles,
// see triangle_blit.h): the same whole-pixel corners and top-left rule (triangle_edges.h), the
// same nearest texel cut toward zero, the same integer tint, then the blend in force on each
// pixel.

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "runtime/platform/held_target.h"
#include "runtime/platform/triangle_edges.h"
#include "runtime/platform/triangle_union.h"

namespace gm {

// Texels, packed 0xRRGGBBAA, rows top to bottom. For texels all of one colour where they have
// alpha, a cover needs to know only where they have it: `lit`, a bit a texel set there (texel k
// at bit k % 32 of word k / 32), and `reach_blocks`, how far each block of texels lies from a
// change (lit_reach.h); both null otherwise. `reach`, how far each texel lies from one, may be
// given beside them: tiles near the shape's edges that their blocks leave unsettled are then
// looked at by the texel under their middle.
struct TexelSource {
    const uint32_t* rgba = nullptr;
    int width = 0;
    int height = 0;
    const uint32_t* lit = nullptr;
    const uint8_t* reach_blocks = nullptr;
    const uint8_t* reach = nullptr;
};

// A triangle's corners in target pixels and its texels there as the renderer takes them.
struct TexelCorners {
    Point d[3], s[3];
};
// The corners of the triangle v; false when a corner's texel lies outside the source.
bool texel_corners(const TexelSource& source, const SDL_Vertex* const (&v)[3], TexelCorners& c);

// Every row of the triangle inside `clip`: row(context, y, from, to, texels) with the texels
// (untinted) that the pixels [from, to) of row y take, in `texels`.
using TexelRow = void (*)(void* context, int y, int from, int to, uint32_t* texels);
void texel_rows(const TexelSource& source, const TexelCorners& c, const SDL_Rect& clip,
                std::vector<uint32_t>& texels, TexelRow row, void* context);
template <class Row>
void texel_rows(const TexelSource& source, const TexelCorners& c, const SDL_Rect& clip,
                std::vector<uint32_t>& texels, Row&& row) {
    texel_rows(source, c, clip, texels,
               [](void* context, int y, int from, int to, uint32_t* t) { (*static_cast<Row*>(context))(y, from, to, t); },
               &row);
}

// Whether no pixel can lie in two of the triangles, so that combining each triangle's pixels
// into the target in turn gives what drawing them all alone and combining that once gives:
// one triangle, or a quad 0 1 2, 0 2 3 whose halves turn the same way round.
bool triangles_apart(std::span<const SDL_Vertex> vertices, std::span<const int> indices);

// The renderer's tint of one texel (0xRRGGBBAA) by a vertex colour, as 0xAARRGGBB: what that
// texel gives when drawn without blending.
uint32_t tinted_texel(SDL_Color colour, uint32_t rgba);

// A draw of triangles apart (triangles_apart) ready to sample, and the pixels it may cover.
struct TexelDraw {
    TexelSource source;
    std::vector<TexelCorners> triangles;
    // With `lit`: each triangle's edges over the target, set once for all the bands of rows
    // that cover it.
    std::vector<TriangleEdges> edges;
    SDL_Rect bounds{};             // inside the target; empty: the draw covers nothing there
    uint32_t least_alpha = 256;    // texels of less alpha are tinted clear and cover nothing
};
// The draw inside a width x height target. Every vertex has the first vertex's colour. False,
// with nothing to draw, when a colour differs or a corner's texel lies outside the source.
bool texel_draw(const TexelSource& source, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                int width, int height, TexelDraw& out);
// The pixels of rows [first, end) that the draw changes (as in TexelCover), appended to `out`
// as disjoint spans. Draws and bands of rows apart may be covered on different threads. A
// source with `lit`: its colour has the alpha to cover (else nothing would), and its pixels are
// settled in tiles of `cover_tile` rows from row 0 on, so bands are best made of whole tiles.
inline constexpr int cover_tile = 8;
void texel_draw_cover(const TexelDraw& draw, int first, int end, std::vector<RowSpan>& out);

// The pixels a draw changes: those whose tinted texel has some alpha (with no alpha a pixel
// is not covered, whatever the blend). `one_colour`: every one of them takes the same texel,
// so the draw is `colour` (tinted, 0xAARRGGBB) over the spans.
struct TexelCover {
    std::vector<RowSpan> spans;   // disjoint
    bool one_colour = true;
    uint32_t colour = 0;
};

// The cover of triangles apart inside a width x height target. Every vertex has the first
// vertex's colour. False, with nothing found, when a colour differs or a corner's texel lies
// outside the source (the renderer would read outside it).
bool texel_cover(const TexelSource& source, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                 int width, int height, TexelCover& out);

// The same triangles combined into the held pixels by the blend in force, each pixel with its
// own tinted texel; the changed rows are marked on the held target.
void texel_combine(const TexelSource& source, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                   const HeldPixels& held);

}  // namespace gm
