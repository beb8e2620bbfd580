#include "runtime/platform/held_target.h"

#include <algorithm>
#include <vector>

#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"

namespace gm {

namespace {

struct Held {
    bool holding = false;
    SDL_Texture* texture = nullptr;   // null: the window
    SDL_Rect changed{};
    HeldPixels view;
    std::vector<uint32_t> pixels;
    SDL_Texture* upload = nullptr;    // the written-back pixels on their way
    int upload_w = 0, upload_h = 0;
    void (*finish)() = nullptr;
};
Held held;

bool format_has_alpha(SDL_Texture* texture) {
    Uint32 format = window_pixel_format();
    if (texture) SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    return SDL_ISPIXELFORMAT_ALPHA(format);
}

bool ensure_upload(SDL_Renderer* renderer, int w, int h) {
    if (held.upload && held.upload_w >= w && held.upload_h >= h) return true;
    if (held.upload) SDL_DestroyTexture(held.upload);
    held.upload_w = std::max(w, held.upload_w);
    held.upload_h = std::max(h, held.upload_h);
    held.upload = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    held.upload_w, held.upload_h);
    return held.upload != nullptr;
}

}  // namespace

HeldPixels held_target_pixels() {
    SDL_Renderer* renderer = sdl_context().renderer;
    const DrawTarget& target = target_current();
    if (held.holding && held.texture == target.texture && held.view.width == target.width &&
        held.view.height == target.height)
        return held.view;
    held_target_write_back();
    target_settle();   // a waiting clear lands before the pixels are read
    if (!renderer) return {};
    held.pixels.resize(static_cast<size_t>(target.width) * target.height);
    if (SDL_GetRenderTarget(renderer) != target.texture) SDL_SetRenderTarget(renderer, target.texture);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, held.pixels.data(), target.width * 4) != 0)
        return {};
    held.holding = true;
    held.texture = target.texture;
    held.changed = {};
    held.view = {held.pixels.data(), target.width, target.height, format_has_alpha(target.texture)};
    return held.view;
}

void held_target_changed(const SDL_Rect& area) {
    if (SDL_RectEmpty(&held.changed)) held.changed = area;
    else SDL_UnionRect(&held.changed, &area, &held.changed);
}

void held_target_set_finisher(void (*finish)()) { held.finish = finish; }

void held_target_write_back() {
    if (!held.holding) return;
    if (held.finish) held.finish();
    held.holding = false;
    SDL_Renderer* renderer = sdl_context().renderer;
    const SDL_Rect area = held.changed;
    if (!renderer || SDL_RectEmpty(&area) || !ensure_upload(renderer, area.w, area.h)) return;
    // Through a copy without blending, as every pixel drawn on the CPU always went back.
    const SDL_Rect from{0, 0, area.w, area.h};
    SDL_UpdateTexture(held.upload, &from, held.pixels.data() + static_cast<size_t>(area.y) * held.view.width + area.x,
                      held.view.width * 4);
    SDL_SetTextureBlendMode(held.upload, SDL_BLENDMODE_NONE);
    if (SDL_GetRenderTarget(renderer) != held.texture) SDL_SetRenderTarget(renderer, held.texture);
    SDL_RenderCopy(renderer, held.upload, &from, &area);
}

void held_target_forget(SDL_Texture* texture) {
    if (held.holding && held.texture == texture) {
        if (held.finish) held.finish();
        held.holding = false;
    }
}

void held_target_release() {
    held_target_forget(held.texture);
    if (held.upload) SDL_DestroyTexture(held.upload);
    held.upload = nullptr;
    held.upload_w = held.upload_h = 0;
    held.holding = false;
}

}  // namespace gm
