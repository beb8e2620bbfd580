#include "runtime/platform/headless_runner.h"
#include "runtime/atomic_write.h"
#include "runtime/console.h"

#include <SDL_image.h>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>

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

namespace {

// The PNG bytes of a surface, encoded in memory, so that the file is written (and every step
// of it checked) as every other file is; nothing when the encoder fails.
std::optional<std::string> encode_png(SDL_Surface* surface) {
    std::string bytes;
    SDL_RWops* out = SDL_AllocRW();
    if (!out) return std::nullopt;
    out->type = SDL_RWOPS_UNKNOWN;
    out->hidden.unknown.data1 = &bytes;
    out->size = [](SDL_RWops*) -> Sint64 { return -1; };
    out->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    out->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    out->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    out->close = [](SDL_RWops*) { return 0; };
    const bool encoded = IMG_SavePNG_RW(surface, out, 0) == 0;
    SDL_FreeRW(out);
    if (!encoded || bytes.empty()) return std::nullopt;
    return bytes;
}

}  // namespace

bool save_png(const Capture& capture, const std::string& path) {
    if (capture.width <= 0 || capture.height <= 0) {
        console_printf("screenshot \"%s\": there is no frame to save\n", path.c_str());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(capture.pixels.data()), capture.width, capture.height, 32,
        capture.width * 4, SDL_PIXELFORMAT_RGBA8888);
    const std::optional<std::string> png = surface ? encode_png(surface) : std::nullopt;
    if (!png) console_printf("screenshot \"%s\": the picture could not be encoded: %s\n", path.c_str(), SDL_GetError());
    SDL_FreeSurface(surface);
    if (!png) return false;
    if (write_file_atomically(path, *png)) return true;
    console_printf("screenshot \"%s\" could not be saved; the file there is left as it was\n", path.c_str());
    return false;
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
