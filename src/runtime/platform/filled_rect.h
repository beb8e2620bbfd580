#pragma once
// Opaque flat rectangles drawn without blending, filled as rectangles. SDL's software renderer
// walks the two triangles of a quad pixel by pixel; an upright quad of one opaque colour on
// whole pixels covers exactly the pixels of its rectangle with that colour, which a fill writes
// at once. (A colour short of opaque comes out blended one way round and not the other.)

#include <SDL.h>

#include <span>

namespace gm {

// For the software renderer, with no blending in force: when the vertices (positions in target
// pixels) are such a quad, fills its rectangle on the bound target and returns true; false,
// drawing nothing, otherwise.
bool fill_as_rect(const SDL_Vertex* vertices, int vertex_count, const int* indices, int index_count);
// The rectangle of such a quad (empty when no pixel lies inside); false when the vertices are none.
bool opaque_quad_rect(const SDL_Vertex* vertices, int vertex_count, const int* indices, int index_count,
                      SDL_Rect& rect);

// SDL's software renderer fills an upright quad of one colour whose diagonal from corner 0 to
// corner 2 runs from the top left to the bottom right (or back) as one rectangle, on whole pixels
// or off them: from the top-left corner cut toward zero, its float sizes cut toward zero but at
// least one pixel. For such a quad, opaque and without blending (`mode`), writes that rectangle
// into the current target's pixels when they are held on the CPU, sparing their write-back, and
// returns true; false, drawing nothing, otherwise (a target not held is left to the renderer).
bool fill_held_rect(const SDL_Vertex* vertices, int vertex_count, const int* indices, int index_count,
                    SDL_BlendMode mode);

// The same for flat triangles of one opaque colour without blending that SDL's software renderer
// fills one by one (a disc): each covers the pixels triangle_edges.h gives, written in the colour.
bool fill_held_triangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices, SDL_BlendMode mode);

}  // namespace gm
