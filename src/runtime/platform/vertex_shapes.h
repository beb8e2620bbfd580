#pragma once
// Shapes of vertex lists that the software renderer draws in ways of their own, told apart
// before a draw is handed to it or done on the CPU.

#include <SDL.h>

namespace gm {

// On a whole pixel, and well inside what an int holds.
bool whole_pixel(float v);

// Four corners, clockwise from the top left on whole pixels, over a texture of tw x th texels
// one for one, untinted: true, with where the copy lands.
bool untinted_whole_texture_copy(const SDL_Vertex* corners, int tw, int th, SDL_Rect& to);

}  // namespace gm
