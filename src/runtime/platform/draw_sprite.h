#pragma once
// Sprites drawn from the texture store with the registry's size, origin and frames. Frame
// numbers wrap; a sprite without pixels draws nothing (reported once).

#include "runtime/real.h"

namespace gm {

class Instance;

// A subimage below 0 is the running instance's image_index. Uses the draw alpha.
void draw_sprite(int sprite, real subimage, real x, real y);
// Scaled about the origin, turned counter-clockwise by angle degrees, tinted, faded.
void draw_sprite_ext(int sprite, real subimage, real x, real y, real xscale, real yscale,
                     real angle, int colour, real alpha);
// A rectangle of the frame, its top-left at (x, y), scaled; the origin is not used.
// Colour -1 is no tint.
void draw_sprite_part_ext(int sprite, real subimage, real left, real top, real width,
                          real height, real x, real y, real xscale, real yscale, int colour,
                          real alpha);
// The running instance as its default drawing does it.
void draw_self();
// An instance's default drawing: its sprite at image_index, scaled, turned, tinted, faded.
void draw_instance_sprite(const Instance& inst);

}  // namespace gm
