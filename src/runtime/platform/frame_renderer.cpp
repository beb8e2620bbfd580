#include "runtime/platform/frame_renderer.h"

#include "runtime/platform/draw_particles.h"
#include "runtime/platform/draw_sprite.h"
#include "runtime/platform/draw_tilemap.h"
#include "runtime/platform/held_target.h"
#include "runtime/platform/raster.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/screen_layout.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/surface.h"

namespace gm {

namespace {

DrawTarget window_target(const Affine& transform) {
    int w, h;
    output_size(w, h);
    return {nullptr, w, h, transform, -1};
}

// The application surface, held on the CPU, copied from there straight into the window's
// pixels when it covers the window one pixel for one in the window's format: the bytes the
// renderer's copy writes, with no write-back into the surface first (its pixels stay owed to
// it). False, with nothing copied, otherwise (held_target_copy_out says when).
bool copied_from_held(SDL_Texture* app, int w, int h) {
    SDL_Renderer* renderer = sdl_context().renderer;
    Uint32 format = 0;
    if (!renderer || target_clear_waiting() || !view_fits_window() || !held_target_copies_out(app) ||
        SDL_QueryTexture(app, &format, nullptr, nullptr, nullptr) != 0)
        return false;
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, nullptr);   // the renderer takes up the window's surface as it is now
    SDL_RenderFlush(renderer);
    SDL_Surface* window = SDL_GetWindowSurface(sdl_context().window);
    const bool fits = window && !SDL_MUSTLOCK(window) && window->w == w && window->h == h &&
                      window->format->format == format;
    SDL_SetTextureBlendMode(app, SDL_BLENDMODE_NONE);
    const bool copied = fits && held_target_copy_out(app, static_cast<uint32_t*>(window->pixels), window->pitch);
    if (!copied) SDL_SetRenderTarget(renderer, target);
    return copied;
}

}  // namespace

void FrameRenderer::begin_frame(const FrameInfo& frame) {
    in_gui_ = false;
    leaving_room_ = frame.leaving_room;
    target_clear_stack();
    SDL_Texture* app = surface_texture(application_surface);
    if (!app && surface_make_application()) app = surface_texture(application_surface);
    target_set_base({app, surface_get_width(application_surface),
                     surface_get_height(application_surface), room_to_application(),
                     application_surface});
    // Left waiting: tiles that cover the whole surface before anything else is drawn make it
    // unneeded (and the software renderer's clear pushes the surface out of the cache).
    if (frame.background_visible) target_clear_base_later(sdl_colour(frame.background_colour, 1.0));
}

void FrameRenderer::draw_instance(const Instance& inst) { draw_instance_sprite(inst); }

void FrameRenderer::draw_tilemap(const Tilemap& tilemap) { gm::draw_tilemap(tilemap); }

void FrameRenderer::draw_particles(int ps) { draw_particle_system(ps); }

void FrameRenderer::begin_gui() {
    compose_application();
    in_gui_ = true;
}

void FrameRenderer::end_frame() {
    if (!in_gui_) compose_application();
    in_gui_ = false;
    target_clear_stack();
    target_ready();   // the GUI layer's pixels held on the CPU are shown and captured too
    SDL_Renderer* renderer = sdl_context().renderer;
    if (!renderer || leaving_room_) return;   // a wanted capture waits for a frame that is shown
    if (capture_wanted_) {
        capture_ = capture_window();
        capture_wanted_ = false;
    }
    if (!show_) return;
    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_RenderPresent(renderer);
    present_seconds_ = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
    ++frames_shown_;
}

void FrameRenderer::run_restarted() { surface_free_all(); }

// The application surface onto the window, scaled with its shape kept, bars around it;
// the GUI layer then draws on the window in its own coordinates.
void FrameRenderer::compose_application() {
    SDL_Texture* app = surface_texture(application_surface);
    PixelRect r = application_rect();
    int w, h;
    output_size(w, h);
    // The bars need clearing only where the surface leaves some of the window uncovered.
    const bool covers = app && r.x == 0 && r.y == 0 && r.w == w && r.h == h;
    const bool copied = covers && copied_from_held(app, w, h);
    target_ready();
    target_clear_stack();
    target_set_base(window_target({}));
    SDL_Renderer* renderer = sdl_context().renderer;
    if (!covers) raster_clear(0, 1.0);
    if (app && !copied && target_bind()) {
        SDL_FRect to{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                     static_cast<float>(r.h)};
        SDL_SetTextureBlendMode(app, SDL_BLENDMODE_NONE);
        held_target_settle(app);
        SDL_RenderCopyF(renderer, app, nullptr, &to);
    }
    target_set_base(window_target(gui_to_window()));
}

bool view_fits_window() {
    SDL_Texture* app = surface_texture(application_surface);
    SDL_Window* window = sdl_context().window;
    const PixelRect r = application_rect();
    int w = 0, h = 0, aw = 0, ah = 0;
    Uint32 format = 0;
    output_size(w, h);
    return app && window && sdl_context().software && r.x == 0 && r.y == 0 && r.w == w && r.h == h &&
           SDL_QueryTexture(app, &format, nullptr, &aw, &ah) == 0 && aw == w && ah == h &&
           SDL_GetWindowPixelFormat(window) == format;
}

Capture capture_window() {
    Capture out;
    SDL_Renderer* renderer = sdl_context().renderer;
    if (!renderer) return out;
    SDL_SetRenderTarget(renderer, nullptr);
    output_size(out.width, out.height);
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA8888, out.pixels.data(),
                         out.width * 4);
    return out;
}

}  // namespace gm
