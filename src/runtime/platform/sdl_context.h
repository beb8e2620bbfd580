#pragma once
// The SDL objects the platform shares between its units: one window and one renderer.
// Null before platform_init and after platform_shutdown; every drawing call checks.

#include <SDL.h>

namespace gm {

struct SdlContext {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool headless = false;
    bool software = false;   // the renderer is SDL's software one
};

SdlContext& sdl_context();
// The window's own pixel format (ARGB8888 without a window): pictures in it that need no
// alpha are copied to the window, and onto each other, without converting a pixel.
Uint32 window_pixel_format();

}  // namespace gm
