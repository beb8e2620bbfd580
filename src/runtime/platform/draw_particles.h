#pragma once
// Particles on the current target: each particle's built-in shape, sized, turned, coloured
// and faded, with additive blending where its type asks for it.

namespace gm {

// The live particles of system ps, oldest first.
void draw_particle_system(int ps);
// Drops the shape textures (the renderer is going); they are made again when next drawn.
void particle_textures_release();

}  // namespace gm
