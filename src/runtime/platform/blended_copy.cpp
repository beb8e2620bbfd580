#include "runtime/platform/blended_copy.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/platform/alpha_blit.h"
#include "runtime/platform/blend.h"
#include "runtime/platform/cpu_composite.h"
#include "runtime/platform/held_target.h"
#include "runtime/platform/overlay_picture.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/vertex_shapes.h"
#include "runtime/worker_pool.h"

namespace gm {

namespace {

// The target's pixels under the copy, read back into a streaming texture of its format.
struct Scratch {
    SDL_Texture* texture = nullptr;
    Uint32 format = 0;
    int width = 0, height = 0;
};
Scratch scratch;

SDL_Texture* scratch_texture(SDL_Renderer* renderer, Uint32 format, int w, int h) {
    if (scratch.texture && scratch.format == format && scratch.width >= w && scratch.height >= h)
        return scratch.texture;
    if (scratch.texture) SDL_DestroyTexture(scratch.texture);
    scratch.format = format;
    scratch.width = std::max(w, scratch.width);
    scratch.height = std::max(h, scratch.height);
    scratch.texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, scratch.width, scratch.height);
    if (scratch.texture) SDL_SetTextureBlendMode(scratch.texture, SDL_BLENDMODE_NONE);
    return scratch.texture;
}

// Pixels [x, x + count) of row y of a held source over `dest`: tiles holding their pixels from
// them, the others as the one pixel they all are.
void blend_held_row(const HeldSource& held, int x, int y, int count, uint32_t* dest, bool opaque) {
    const uint8_t* tiles = held.read + static_cast<size_t>(y / held_tile) * held.columns;
    const uint32_t* row = held.pixels + static_cast<size_t>(y) * held.width;
    for (int at = x, end = x + count; at < end;) {
        const bool read = tiles[at / held_tile] != 0;
        int stop = std::min(end, (at / held_tile + 1) * held_tile);
        while (stop < end && (tiles[stop / held_tile] != 0) == read) stop = std::min(end, stop + held_tile);
        const int n = stop - at;
        if (read) alpha_blit_row(row + at, dest, static_cast<size_t>(n), opaque);
        else alpha_blit_one(held.known_pixel, dest, static_cast<size_t>(n), opaque);
        dest += n;
        at = stop;
    }
}

// Rows [first, end) of the source over the same rows of `dest` (`dest_pitch` pixels a row), the
// source's pixels held on the CPU or read back into `source`, from (x, y) on.
void blend_rows(const HeldSource& held, const std::vector<uint32_t>& source, int x, int y, int width, int first,
                int end, uint32_t* dest, size_t dest_pitch, bool opaque) {
    for (int row = first; row < end; ++row) {
        uint32_t* to = dest + static_cast<size_t>(row) * dest_pitch;
        if (held.pixels) blend_held_row(held, x, y + row, width, to, opaque);
        else alpha_blit_row(source.data() + static_cast<size_t>(row) * width, to, static_cast<size_t>(width), opaque);
    }
}

// The source's pixels for a copy of `from` of it: held on the CPU, or read back into `source`.
bool source_pixels(SDL_Texture* texture, const DrawTarget& target, const SDL_Rect& from, const HeldSource& held,
                   std::vector<uint32_t>& source) {
    if (held.pixels) return true;
    SDL_Renderer* renderer = sdl_context().renderer;
    source.resize(static_cast<size_t>(from.w) * from.h);
    held_target_settle(texture);
    SDL_SetRenderTarget(renderer, texture);
    const bool read = SDL_RenderReadPixels(renderer, &from, SDL_PIXELFORMAT_ARGB8888, source.data(), from.w * 4) == 0;
    SDL_SetRenderTarget(renderer, target.texture);
    return read;
}

// A copy over the whole target blended straight into the target's pixels held on the CPU: the
// renderer's copy of them back into the target is spared (the frame's end may copy them out from
// there), and pixels the CPU already holds of the target are not read back. `read_before`: the
// target's pixels, read back already (while the texture's covers were found), taken as they are.
// False, with nothing drawn, when the texture's own pixels are held where the target's would go
// (a clear alone, not kept apart) or the target cannot be held.
bool blended_into_held(SDL_Texture* texture, int width, int height, const DrawTarget& target, const SDL_Rect& from,
                       std::vector<uint32_t>* read_before, bool& read) {
    HeldSource held = held_target_source(texture);
    if (held.pixels && !held.kept) return false;
    if (held.width != width || held.height != height) held = {};
    held_target_set_finisher(nullptr);   // the blend lands at once
    const SDL_Rect whole{0, 0, target.width, target.height};
    HeldPixels into = read_before ? held_target_pixels_taken(*read_before) : HeldPixels{};
    if (!into.pixels) into = held_target_pixels(whole);
    if (!into.pixels) return false;
    static std::vector<uint32_t> source;
    read = source_pixels(texture, target, from, held, source);
    if (!read) return true;
    // A target without alpha is held with its alpha full.
    for_row_bands(into.height, 32, [&](int first, int end) {
        blend_rows(held, source, from.x, from.y, into.width, first, end, into.pixels, static_cast<size_t>(into.width),
                   !into.alpha);
    });
    held_target_changed(whole);
    held_target_keep_in_part(target.texture);   // drawn over whole again next frame, likely
    return true;
}

}  // namespace

bool blended_copy_on_cpu(SDL_Texture* texture, int width, int height, const SDL_Vertex (&quad)[4]) {
    SDL_Renderer* renderer = sdl_context().renderer;
    if (!renderer || !texture || !sdl_context().software || overlay_recording() ||
        blend_current_sdl_mode() != SDL_BLENDMODE_BLEND)
        return false;
    Uint32 format = 0, target_format = 0;
    SDL_Rect to{};
    const DrawTarget& target = target_current();
    if (!untinted_whole_texture_copy(quad, width, height, to) || !target.texture || target.texture == texture ||
        SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        SDL_QueryTexture(target.texture, &target_format, nullptr, nullptr, nullptr) != 0 ||
        (target_format != SDL_PIXELFORMAT_ARGB8888 && target_format != SDL_PIXELFORMAT_RGB888))
        return false;
    const SDL_Rect whole_target{0, 0, target.width, target.height};
    SDL_Rect area{};
    // Reading back and writing again cost about what the renderer takes to blend a quarter
    // of the target.
    if (!SDL_IntersectRect(&to, &whole_target, &area) ||
        static_cast<int64_t>(area.w) * area.h * 4 < static_cast<int64_t>(target.width) * target.height)
        return false;
    const SDL_Rect from{area.x - to.x, area.y - to.y, area.w, area.h};
    const bool clear_waits = target_clear_waiting();
    bool read = true;
    if (!clear_waits && SDL_RectEquals(&area, &whole_target)) {
        // While the texture's covers are found on the worker threads, the target is read back
        // meanwhile, not once they are done; nothing they finish changes it.
        static std::vector<uint32_t> read_before;
        const bool ahead = composite_find_covers_ahead();
        bool read_now = false;
        if (ahead) {
            held_target_settle(target.texture);
            SDL_SetRenderTarget(renderer, target.texture);
            read_before.resize(static_cast<size_t>(target.width) * target.height);
            read_now = SDL_RenderReadPixels(renderer, &whole_target, target_format, read_before.data(),
                                            target.width * 4) == 0;
        }
        if ((!ahead || read_now) &&
            blended_into_held(texture, width, height, target, from, read_now ? &read_before : nullptr, read))
            return read;
    }
    SDL_Texture* scratch = scratch_texture(renderer, target_format, area.w, area.h);
    void* locked = nullptr;
    int pitch = 0;
    const SDL_Rect at_origin{0, 0, area.w, area.h};
    if (!scratch || SDL_LockTexture(scratch, &at_origin, &locked, &pitch) != 0) return false;
    // In the target's own format both ways, so that the pixels cross unconverted.
    const auto read_target = [&] { return SDL_RenderReadPixels(renderer, &area, target_format, locked, pitch) == 0; };
    if (!clear_waits) {
        // The target is read back while the covers of draws still waiting on the texture's held
        // pixels are found on the worker threads: nothing they finish changes the target.
        composite_find_covers_ahead();
        held_target_settle(target.texture);
        SDL_SetRenderTarget(renderer, target.texture);
        read = read_target();
    }
    // The texture's own pixels, when the CPU holds them, are not read back from it.
    HeldSource held = clear_waits ? HeldSource{} : held_target_source(texture);
    if (held.width != width || held.height != height) held = {};
    if (!target_bind()) {   // held pixels and a waiting clear land first
        SDL_UnlockTexture(scratch);
        return false;
    }
    if (clear_waits) read = read_target();
    static std::vector<uint32_t> source;
    read = read && source_pixels(texture, target, from, held, source);
    auto* pixels = static_cast<uint32_t*>(locked);
    const size_t stride = static_cast<size_t>(pitch) / 4;
    if (read)
        for_row_bands(area.h, 32, [&](int first, int end) {
            blend_rows(held, source, from.x, from.y, area.w, first, end, pixels, stride, false);
        });
    SDL_UnlockTexture(scratch);
    if (read) SDL_RenderCopy(renderer, scratch, &at_origin, &area);
    return read;
}

void blended_copy_release() {
    if (scratch.texture) SDL_DestroyTexture(scratch.texture);
    scratch = {};
}

}  // namespace gm
