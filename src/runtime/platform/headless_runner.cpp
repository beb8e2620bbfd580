#include "runtime/platform/headless_runner.h"
#include "runtime/atomic_write.h"
#include "runtime/console.h"

#include <SDL_image.h>

#include <cstdio>
#include <sstream>

#include "runtime/input.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/scripted_input.h"
#include "runtime/platform/window.h"
#include "runtime/random.h"
#include "runtime/renderer.h"
#include "runtime/rooms.h"
#include "runtime/world.h"

namespace gm {

void ensure_first_room() {
    if (room_exists(0)) return;
    RoomDef empty;
    empty.name = "room_empty";
    room_define(0, std::move(empty));
}

bool save_png(const Capture& capture, const std::string& path) {
    if (capture.width <= 0 || capture.height <= 0) {
        console_printf("screenshot \"%s\": there is no frame to save\n", path.c_str());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(capture.pixels.data()), capture.width, capture.height, 32,
        capture.width * 4, SDL_PIXELFORMAT_RGBA8888);
    bool saved = surface && write_file_atomically_with(path, [surface](const std::string& temp) {
                     return IMG_SavePNG(surface, temp.c_str()) == 0;
                 });
    if (!saved) console_printf("screenshot \"%s\" could not be saved: %s\n", path.c_str(), SDL_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

namespace {

// The platform's part of a run: up, set-up, the frames, the outputs, down.
int run_on_platform(const HeadlessRun& run, const InputScript& script) {
    if (!platform_init(true)) return 1;
    if (run.seed) random_set_seed(*run.seed);
    if (run.setup) run.setup();
    if (run.window_width > 0 && run.window_height > 0)
        window_set_size(run.window_width, run.window_height);
    set_renderer(&platform_renderer());   // the set-up may have reset the world
    const int first = run.first_room ? run.first_room() : 0;
    if (first == 0) ensure_first_room();
    game_begin(first);

    FrameRenderer& renderer = platform_renderer();
    for (int frame = 0; frame < run.frames && !game_has_ended(); ++frame) {
        platform_poll_events();
        script.apply(frame);
        feed_delta_time(1e6 / steps_per_second);
        // Reading the last frame back costs a copy of the window: only a screenshot needs it.
        if (frame == run.frames - 1 && !run.screenshot.empty()) renderer.capture_next_frame();
        step_frame();
    }
    int status = 0;
    if (!run.screenshot.empty()) {
        Capture shot = renderer.last_capture();
        if (shot.pixels.empty()) shot = capture_window();
        if (!save_png(shot, run.screenshot)) status = 1;
    }
    if (run.finish && !run.finish()) status = 1;
    platform_shutdown();
    return status;
}

}  // namespace

int headless_run(const HeadlessRun& run) {
    InputScript script;
    if (!run.input_file.empty() && !script.load_file(run.input_file)) return 1;
    if (run.input_file.empty() && !run.input_text.empty()) {
        std::istringstream text(run.input_text);
        script.load(text, "scripted input");
    }
    const int old_width = window_get_width();
    const int old_height = window_get_height();
    // The hidden window opens at the asked size.
    if (run.window_width > 0 && run.window_height > 0)
        window_set_size(run.window_width, run.window_height);
    int status = run_on_platform(run, script);
    window_set_size(old_width, old_height);   // the next run starts as this one did
    return status;
}

}  // namespace gm
