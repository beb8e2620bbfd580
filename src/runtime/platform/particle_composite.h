#pragma once
// Upright particles combined with the target on the CPU, for SDL's software renderer. SDL
// draws each as its shape's texture stretched to a rectangle of whole pixels, through a
// temporary surface and its generic blitter, at great cost per particle. Here they are
// combined in integers the very way SDL's stretch and blitter combine them, so the pixels
// come out the same, into the target's pixels held on the CPU (see held_target.h): systems
// drawn one after another wait and are combined in one pass, and the target is read back
// and written again once for them and the draws held with them.

#include <SDL.h>

#include <cstdint>
#include <span>

namespace gm {

inline constexpr int particle_mask_size = 64;   // a shape's coverage is this square

// A particle as SDL's software renderer copies it: the target pixels of its rectangle (as
// SDL truncates them) and the colour and alpha that modulate its shape.
struct ParticleRect {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_Color colour{255, 255, 255, 255};
};

// True when the CPU gives SDL's pixels for this colour and blend: with normal blending
// an unmodulated copy takes another of SDL's blitters, which this does not follow.
bool composite_matches_sdl(SDL_Color colour, bool additive);
// Draws the particles in order onto the current target, each its
// shape's coverage `mask` (particle_mask_size squared, rows first, kept alive by the caller
// until the target's held pixels go back) stretched to its rectangle, added or blended
// normally. False when the target is not a texture of ARGB8888 or XRGB8888 pixels, or cannot
// be read back: the caller then draws them.
bool composite_particles(const uint8_t* mask, std::span<const ParticleRect> particles, bool additive);
// Drops waiting particles and the stretched masks (before the renderer goes).
void composite_release();

}  // namespace gm
