#pragma once
// Shapes of vertex lists that the software renderer draws in ways of their own, told apart
// before a draw is handed to it or done on the CPU.

#include <SDL.h>

#include <span>

namespace gm {

// On a whole pixel, and well inside what an int holds.
bool whole_pixel(float v);

// Four corners, clockwise from the top left on whole pixels, over a texture of tw x th texels
// one for one, untinted: true, with where the copy lands.
bool untinted_whole_texture_copy(const SDL_Vertex* corners, int tw, int th, SDL_Rect& to);

// A rectangle copy as SDL's software renderer makes it of a quad: `from` texels onto `to`
// pixels, the copy mirrored across or down (or both: turned half round).
struct QuadCopy {
    SDL_Rect from{}, to{};
    bool mirror_x = false, mirror_y = false;
};

// Whether SDL's software renderer draws the triangles 0 1 2, 0 2 3 of a quad in one colour
// over a texture of tw x th texels as a rectangle copy, and which: the quad upright and over
// an upright rectangle of texels, its diagonal from corner 0 to corner 2 running from the top
// left to the bottom right or back (unturned or turned half round), at any place. The top left
// corner's place and texel are cut toward zero, and so are the float sizes to the bottom right
// corner; a size of texels below zero mirrors the copy that way. False also for copies it draws
// some other way (no texel across or down) or not at all (nothing of it on a target of
// width x height pixels), and for texels outside the texture.
bool quad_copy(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int tw, int th, int width,
               int height, QuadCopy& copy);

}  // namespace gm
