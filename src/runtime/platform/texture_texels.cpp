#include "runtime/platform/texture_texels.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "runtime/platform/held_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/shader.h"

namespace gm {

namespace {

// Render targets read back whole, kept until anything draws into them (the held copy tells): a
// light's surface, drawn once, is added into its map every frame. The least recently used goes.
struct ReadBack {
    SDL_Texture* texture = nullptr;   // null: the slot is free
    int width = 0;
    std::vector<uint32_t> pixels;
    std::uint64_t used = 0;
};
std::array<ReadBack, 8> read_backs;
std::uint64_t reads = 0;

void drop_read_back(SDL_Texture* texture) {
    for (ReadBack& r : read_backs)
        if (!texture || r.texture == texture) r.texture = nullptr;
}

ReadBack* read_back_of(SDL_Texture* texture, int width) {
    for (ReadBack& r : read_backs)
        if (r.texture == texture && r.width == width) return &r;
    return nullptr;
}

ReadBack& slot_to_fill() {
    return *std::min_element(read_backs.begin(), read_backs.end(), [](const ReadBack& a, const ReadBack& b) {
        return (a.texture ? a.used : 0) < (b.texture ? b.used : 0);
    });
}

}  // namespace

bool texels_readable(SDL_Texture* texture, int access) {
    return shader_output_pixels(texture) || access == SDL_TEXTUREACCESS_TARGET;
}

bool texture_texels_at_hand(SDL_Texture* texture, int texture_width) {
    if (shader_output_pixels(texture)) return true;
    if (const HeldPixels kept = held_target_kept_pixels(texture); kept.pixels && kept.width == texture_width) return true;
    return read_back_of(texture, texture_width) != nullptr;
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
    static const bool told = (held_target_tell_stale(drop_read_back), true);
    (void)told;
    if (ReadBack* r = read_back_of(texture, texture_width)) {
        r->used = ++reads;
        out.rows = r->pixels.data() + static_cast<size_t>(area.y) * texture_width + area.x;
        out.pitch = texture_width;
        return true;
    }
    // Most of a texture wanted (a light's surface partly off its map) is read whole and kept;
    // a little of a large one is read alone.
    int texture_height = 0;
    const bool whole = SDL_QueryTexture(texture, nullptr, nullptr, nullptr, &texture_height) == 0 &&
                       2 * static_cast<std::int64_t>(area.w) * area.h >= static_cast<std::int64_t>(texture_width) * texture_height;
    const SDL_Rect read_area = whole ? SDL_Rect{0, 0, texture_width, texture_height} : area;
    static std::vector<uint32_t> read;
    ReadBack* keep = whole ? &slot_to_fill() : nullptr;
    std::vector<uint32_t>& into = keep ? keep->pixels : read;
    into.resize(static_cast<size_t>(read_area.w) * read_area.h);
    SDL_Renderer* renderer = sdl_context().renderer;
    held_target_settle(texture);   // what the CPU holds or owes of it is read back too
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, texture);
    const bool ok =
        SDL_RenderReadPixels(renderer, &read_area, SDL_PIXELFORMAT_ARGB8888, into.data(), read_area.w * 4) == 0;
    SDL_SetRenderTarget(renderer, previous);
    if (keep) {
        keep->texture = ok ? texture : nullptr;
        keep->width = texture_width;
        keep->used = ++reads;
    }
    if (!ok) return false;
    held_target_keep_when_written(texture);   // read back once, kept for the next time
    out.rows = into.data() + (whole ? static_cast<size_t>(area.y) * texture_width + area.x : 0);
    out.pitch = read_area.w;
    return true;
}

}  // namespace gm
