#include "runtime/platform/platform.h"
#include "runtime/console.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <cstdio>

#include "runtime/input.h"
#include "runtime/platform/audio.h"
#include "runtime/platform/dialog_handlers.h"
#include "runtime/platform/draw_particles.h"
#include "runtime/platform/font.h"
#include "runtime/platform/input_events.h"
#include "runtime/platform/overlay_picture.h"
#include "runtime/platform/raster.h"
#include "runtime/platform/screen_layout.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/shader.h"
#include "runtime/platform/surface.h"
#include "runtime/platform/texture_store.h"
#include "runtime/platform/warm_heap.h"
#include "runtime/platform/window.h"
#include "runtime/rooms.h"
#include "runtime/world.h"

namespace gm {

namespace {

constexpr int max_catch_up_steps = 5;
FrameRenderer frame_renderer;

SDL_Renderer* make_renderer(SDL_Window* window, bool headless) {
    if (!headless) {
        SDL_Renderer* r = SDL_CreateRenderer(
            window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        if (r) return r;
        console_printf("platform: no accelerated renderer (%s); drawing in software\n", SDL_GetError());
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

// Everything made with the renderer goes; what the game defined stays to be made again.
void release_renderer_objects() {
    overlay_pictures_release();
    surface_store_release();
    texture_store_release();
    font_release_textures();
    raster_release();
    shader_release();
    particle_textures_release();
}

void handle_render_event(const SDL_Event& e) {
    if (e.type == SDL_RENDER_TARGETS_RESET) {
        surfaces_lost();
    } else if (e.type == SDL_RENDER_DEVICE_RESET) {
        overlay_pictures_release();
        texture_store_release();
        font_release_textures();
        raster_release();
    shader_release();
        particle_textures_release();
        surfaces_lost();
    }
}

// SDL falls back to drivers that draw nowhere when it finds no display; the game would then
// run unseen. Such a driver is only used when asked for through SDL's own setting.
bool has_usable_display() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool drawn_nowhere = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!drawn_nowhere || (asked && *asked)) return true;
    const std::string message = std::string("Vertiloom found no display to open its window on (SDL offers only its \"") +
                                driver + "\" video driver). Start it on a desktop, or choose a video driver with SDL_VIDEODRIVER.";
    console_printf("platform: %s\n", message.c_str());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Vertiloom", message.c_str(), nullptr);
    return false;
}

// Start-up's largest allocations are pictures of the window's size: the window's own surface
// and the application surface when drawing in software (always so without a window), soon
// after SDL starts, then the held copy of the application surface; beside them, the game's
// tables, fonts and pictures take about 3 MB. Their pages are touched while SDL starts, a
// block for each picture in the order they are needed, each with room besides for the small
// allocations made meanwhile.
void warm_the_heap(bool headless) {
    const size_t picture = static_cast<size_t>(window_get_width()) * window_get_height() * 4;
    constexpr size_t meanwhile = 512 << 10;
    constexpr size_t loaded = 3 << 20;
    if (headless) heap_warm_up({picture + meanwhile, picture + meanwhile, picture + loaded});
    else heap_warm_up({picture + loaded});
}

}  // namespace

bool platform_init(bool headless) {
    SdlContext& ctx = sdl_context();
    if (ctx.renderer) return true;
    warm_the_heap(headless);
    if (headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        // The hidden window never has focus; pads must still be heard.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        console_printf("platform: SDL could not start: %s\n", SDL_GetError());
        return false;
    }
    if (!headless && !has_usable_display()) {
        SDL_Quit();
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | (headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    ctx.window = SDL_CreateWindow(window_get_caption().c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, window_get_width(), window_get_height(),
                                  flags);
    if (!ctx.window) {
        console_printf("platform: the window could not open: %s\n", SDL_GetError());
        SDL_Quit();
        return false;
    }
    ctx.renderer = make_renderer(ctx.window, headless);
    if (!ctx.renderer) {
        console_printf("platform: no renderer: %s\n", SDL_GetError());
        SDL_DestroyWindow(ctx.window);
        ctx.window = nullptr;
        SDL_Quit();
        return false;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(ctx.renderer, &info);
    ctx.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    ctx.headless = headless;
    surface_make_application();
    if (!headless) audio_open();
    gamepads_open_all();
    headless ? dialogs_install_console() : dialogs_install_real();
    set_renderer(&frame_renderer);
    return true;
}

bool platform_ready() { return sdl_context().renderer != nullptr; }

bool platform_poll_events() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (input_translate_event(e)) continue;
        handle_render_event(e);
    }
    // The game may have moved view 0's port since the pointer last moved.
    input_pointer_at(pointer_window_x(), pointer_window_y());
    return open;
}

void platform_run() {
    if (!platform_ready()) return;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 step_ticks = frequency / steps_per_second;
    Uint64 last = SDL_GetPerformanceCounter();
    Uint64 owed = step_ticks;   // the first frame shows at once
    while (platform_poll_events() && !game_has_ended()) {
        Uint64 now = SDL_GetPerformanceCounter();
        owed = std::min(owed + (now - last), step_ticks * max_catch_up_steps);
        last = now;
        int due = static_cast<int>(owed / step_ticks);
        if (due == 0) {
            SDL_Delay(1);
            continue;
        }
        for (int i = 0; i < due; ++i) {
            frame_renderer.show_frames(i == due - 1);
            feed_delta_time(1e6 / steps_per_second);
            step_frame();
            if (game_has_ended()) break;
        }
        owed -= step_ticks * due;
    }
    frame_renderer.show_frames(true);
}

void platform_shutdown() {
    SdlContext& ctx = sdl_context();
    if (!ctx.renderer) return;
    set_renderer(nullptr);
    dialogs_install_console();
    gamepads_close_all();
    audio_close();
    release_renderer_objects();
    font_store_clear();
    SDL_DestroyRenderer(ctx.renderer);
    SDL_DestroyWindow(ctx.window);
    ctx = SdlContext{};
    SDL_Quit();
}

FrameRenderer& platform_renderer() { return frame_renderer; }

}  // namespace gm
