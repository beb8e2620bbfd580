#pragma once
// Surfaces: off-screen drawing targets behind numbered handles. The renderer may lose them
// at any time (when it resets its targets); surface_exists says whether one is still there.
// The application surface is the surface the room draws into each frame.

#include <SDL.h>

#include "runtime/real.h"

namespace gm {

inline constexpr int application_surface = 0;
inline constexpr int application_width = 1024;
inline constexpr int application_height = 576;

int surface_create(int width, int height);   // cleared to transparent black; -1 on failure
bool surface_exists(int surface);
void surface_free(int surface);
int surface_get_width(int surface);          // -1 for no surface
int surface_get_height(int surface);
void surface_resize(int surface, int width, int height);   // contents are lost
// Drawing goes into the surface, in its pixels, until the matching reset (a stack).
bool surface_set_target(int surface);
bool surface_reset_target();
void draw_surface(int surface, real x, real y);
void draw_surface_ext(int surface, real x, real y, real xscale, real yscale, real angle,
                      int colour, real alpha);
// Copies src into dest with its top-left at (x, y), replacing what was there.
void surface_copy(int dest, real x, real y, int src);

// For the platform: the texture behind a surface (null when lost), the loss of every
// surface, making the application surface, and a full release before the renderer goes.
SDL_Texture* surface_texture(int surface);
void surfaces_lost();
bool surface_make_application();
void surface_store_release();
// A restart: every surface but the application surface goes.
void surface_free_all();
int surface_count();   // live surfaces besides the application surface, for leak checks

}  // namespace gm
