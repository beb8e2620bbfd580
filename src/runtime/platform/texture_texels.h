#pragma once
// Texels of a texture for the CPU to draw from: the shader's output where that is the
// texture, else a render target's pixels as kept on the CPU, or read back (a whole one is then
// kept until anything draws into it).

#include <SDL.h>

#include <cstdint>

namespace gm {

struct TexelRows {
    const uint32_t* rows = nullptr;   // ARGB8888; a source without alpha reads with it full
    int pitch = 0;                    // pixels a row
};

// True when the texture's texels can be had this way (the shader's output, or a render
// target); they stay valid until the next call. A render target read here is let go through
// held_target_forget before it is destroyed, as surfaces are, so that none of it is kept.
bool texels_readable(SDL_Texture* texture, int access);
// The texels of `area` of a texture `texture_width` wide; false when they cannot be had.
bool texture_texel_rows(SDL_Texture* texture, int texture_width, const SDL_Rect& area, TexelRows& out);
// True when texture_texel_rows gives the texture's texels without reading any back (the shader's
// output, or pixels kept): texels had before stay where they are.
bool texture_texels_at_hand(SDL_Texture* texture, int texture_width);

}  // namespace gm
