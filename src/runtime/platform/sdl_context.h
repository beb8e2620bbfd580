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

}  // namespace gm
