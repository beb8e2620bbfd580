#pragma once
// A whole surface copied upright and unscaled onto the held target with a blend the renderer
// cannot do (a light map multiplied over the room): its texels combine with the held pixels
// straight away, as they do when the renderer draws the copy alone and that is read back.

#include <SDL.h>

#include <span>

#include "runtime/platform/held_target.h"

namespace gm {

// When the draw is such a copy of a render target or of the shader's output, untinted, the
// CPU combines it by the blend in force, marks what changed and returns true; false, drawing
// nothing, otherwise. Vertices in target pixels.
bool blend_surface_copy_on_cpu(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                               std::span<const int> indices, const HeldPixels& held);

}  // namespace gm
