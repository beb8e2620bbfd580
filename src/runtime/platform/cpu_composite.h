#pragma once
// Draws whose blend the renderer cannot do, combined with the target's pixels on the CPU
// (held across consecutive such draws, see held_target.h). Flat triangles of one colour are
// filled here exactly as SDL's software renderer fills them, textured triangles that it draws
// one by one take their texels here as it takes them (texel_spans.h); anything else is drawn
// alone by the renderer and its pixels combined. A run of flat draws of one colour and blend
// whose every channel depends on that channel alone (a sprite whose changed pixels all take
// one texel among them) is counted per pixel and combined once at the run's end, each pixel
// through the blend repeated as many times as draws covered it.

#include <SDL.h>

#include <span>

namespace gm {

// Vertices in target pixels.
void composite_on_cpu(SDL_Texture* texture, std::span<SDL_Vertex> vertices, std::span<const int> indices);
// For a caller with work of its own before the open run ends (reading back what the run's
// target is to be drawn over): the covers the run still has to find start being found on the
// worker threads meanwhile, and the run's end waits for them. No draw joins the run after this.
// True when covers are being found.
bool composite_find_covers_ahead();
// Whether SDL's software renderer surely fills these flat triangles one by one, as the CPU fills
// them: one colour, no two consecutive ones that it may fill together as a rectangle.
bool flat_filled_as_triangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices);
// Releases the scratch textures and drops held pixels (before the renderer goes).
void cpu_composite_release();

}  // namespace gm
