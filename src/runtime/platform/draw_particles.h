#pragma once
// Particles on the current target: each particle's built-in shape, sized, turned, coloured
// and faded, with additive blending where its type asks for it.

namespace gm {

// The live particles of system ps, oldest first.
void draw_particle_system(int ps);
// With SDL's software renderer, upright additive and normally blended particles are combined
// with the target on the CPU; off, they all go through SDL's textured triangles as on other
// renderers (the two give the same pixels).
void particle_drawing_on_cpu(bool on);
// Drops the shape textures (the renderer is going); they are made again when next drawn.
void particle_textures_release();

}  // namespace gm
