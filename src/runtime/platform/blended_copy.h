#pragma once
// A whole texture with its own alpha copied upright, one texel to one whole pixel, with normal
// blending: SDL's software renderer blends such a copy a pixel at a time in its slowest loop.
// A large one is combined on the CPU instead, with that loop's arithmetic (alpha_blit.h), over
// the worker threads: the target's pixels under it read back and written again unconverted, or,
// for a copy over the whole target (a darkness over the view), blended in the target's pixels
// held on the CPU, left there for the draws that follow and the frame's end.

#include <SDL.h>

namespace gm {

// The quad in target pixels, corners in order round it from the top left, in one colour.
// False, with nothing drawn, when the draw is not such a copy or too small to be worth
// reading the target back for.
bool blended_copy_on_cpu(SDL_Texture* texture, int width, int height, const SDL_Vertex (&quad)[4]);
void blended_copy_release();   // before the renderer goes

}  // namespace gm
