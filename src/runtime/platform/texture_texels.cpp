#include "runtime/platform/texture_texels.h"

#include <vector>

#include "runtime/platform/held_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/shader.h"

namespace gm {

bool texels_readable(SDL_Texture* texture, int access) {
    return shader_output_pixels(texture) || access == SDL_TEXTUREACCESS_TARGET;
}

bool texture_texel_rows(SDL_Texture* texture, int texture_width, const SDL_Rect& area, TexelRows& out) {
    if (const Uint8* shader_output = shader_output_pixels(texture)) {
        out.rows = reinterpret_cast<const uint32_t*>(shader_output) + static_cast<size_t>(area.y) * texture_width + area.x;
        out.pitch = texture_width;
        return true;
    }
    if (const HeldPixels kept = held_target_kept_pixels(texture); kept.pixels && kept.width == texture_width) {
        out.rows = kept.pixels + static_cast<size_t>(area.y) * kept.width + area.x;
        out.pitch = kept.width;
        return true;
    }
    static std::vector<uint32_t> read;
    read.resize(static_cast<size_t>(area.w) * area.h);
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, texture);
    const bool ok = SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, read.data(), area.w * 4) == 0;
    SDL_SetRenderTarget(renderer, previous);
    if (!ok) return false;
    held_target_keep_when_written(texture);   // read back once, kept for the next time
    out.rows = read.data();
    out.pitch = area.w;
    return true;
}

}  // namespace gm
