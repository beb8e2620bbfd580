#pragma once
// A whole surface copied upright and unscaled onto the held target with a blend the renderer
// cannot do (a light map multiplied over the room): its texels combine with the held pixels
// straight away, as they do when the renderer draws the copy alone and that is read back.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <span>

#include "runtime/platform/held_target.h"

namespace gm {

// The light map's doubling multiply (bm_dest_colour, bm_src_colour) of ARGB8888 texels onto
// pixels, exactly as blend_pixels combines them; on a target without alpha (`alpha` false)
// every pixel's alpha is then set, as it reads back. In the lanes byte_lanes() gives.
void multiply_twice_pixels(const uint32_t* src, uint32_t* dest, size_t count, bool alpha);

// When the draw is such a copy of a render target or of the shader's output, untinted, the
// CPU combines it by the blend in force, marks what changed and returns true; false, drawing
// nothing, otherwise. Vertices in target pixels.
bool blend_surface_copy_on_cpu(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                               std::span<const int> indices, const HeldPixels& held);

// The same copy drawn while adds onto the held target still wait to land (added_rect.h), when
// its texels are at hand: the adds land with it, each row combined just after its adds, so the
// target's pixels are gone over once. False, drawing nothing and landing nothing, otherwise
// (and for a texture whose pixels the texture store has: those are drawn as pictures).
bool blend_surface_copy_with_waiting_adds(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                                          std::span<const int> indices);

}  // namespace gm
