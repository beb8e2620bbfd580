/*
 * Holds the one SdlContext its callers share, built on the first sdl_context call, and reads the
 * window's pixel format through it.
 */
#include "runtime/platform/sdl_context.h"

namespace gm {

SdlContext& sdl_context() {
    static SdlContext context;
    return context;
}

Uint32 window_pixel_format() {
    SDL_Window* window = sdl_context().window;
    const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
    return format == SDL_PIXELFORMAT_UNKNOWN ? static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888) : format;
}

}  // namespace gm
