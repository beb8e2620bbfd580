#pragma once
// The one way everything reaches the screen: triangles in drawing coordinates, mapped by
// the current target's transform and combined by the blend in force.

#include <SDL.h>

#include <span>

namespace gm {

SDL_Color sdl_colour(int colour, double alpha);

// Where the positions of a draw are given. `snapped` rounds the transformed positions to
// whole pixels, so shapes that share an edge (tiles) meet without a seam at any scale;
// `target_pixels` are already in the current target's pixels and are not transformed.
enum class Placement { transformed, snapped, target_pixels };

// Positions are in drawing coordinates and are transformed in place. A null texture draws
// flat or gradient colour. `opaque` says every texel has full alpha: with full vertex alpha
// too, normal blending would give the source unchanged, so it is copied without blending
// (far cheaper in the software renderer).
void raster_triangles(SDL_Texture* texture, std::span<SDL_Vertex> vertices,
                      std::span<const int> indices, bool opaque = false,
                      Placement placement = Placement::transformed);
// A quad p0 p1 p2 p3 (in order around it) as two triangles.
void raster_quad(SDL_Texture* texture, SDL_Vertex (&quad)[4], bool opaque = false,
                 Placement placement = Placement::transformed);
// Hands triangles in target pixels to the renderer as they are, on whatever target is bound:
// the one call every textured or flat draw ends in.
void render_geometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int vertex_count,
                     const int* indices, int index_count);
// Fills the whole current target, ignoring transform and blend.
void raster_clear(int colour, double alpha);
// Releases the scratch textures (before the renderer goes).
void raster_release();

}  // namespace gm
