#include "runtime/platform/headless_runner.h"
#include "runtime/atomic_write.h"
#include "runtime/console.h"

#include <png.h>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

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

// The capture through libpng, a row at a time from `row`; false when libpng failed. libpng
// reports a failure by jumping back to the setjmp: nothing of ours with a destructor lives here.
bool write_png(png_structp png, png_infop info, const Capture& capture, png_byte* row) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(capture.width), static_cast<png_uint_32>(capture.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const uint32_t* pixel = capture.pixels.data();
    for (int y = 0; y < capture.height; ++y) {
        for (int x = 0; x < capture.width; ++x, ++pixel) {
            row[4 * x] = static_cast<png_byte>(*pixel >> 24);
            row[4 * x + 1] = static_cast<png_byte>(*pixel >> 16);
            row[4 * x + 2] = static_cast<png_byte>(*pixel >> 8);
            row[4 * x + 3] = static_cast<png_byte>(*pixel);
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

// The PNG bytes of a capture, encoded in memory, so that the file is written (and every step
// of it checked) as every other file is; nothing when the encoder fails. libpng is already in
// the process for the fonts, so saving a picture loads no library of its own. The file holds
// the window's bytes as they are: no colour-space chunk.
std::optional<std::string> encode_png(const Capture& capture) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::string bytes;
    std::vector<png_byte> row(static_cast<size_t>(capture.width) * 4);
    bool encoded = false;
    if (info) {
        png_set_write_fn(png, &bytes, [](png_structp to, png_bytep data, size_t size) {
            static_cast<std::string*>(png_get_io_ptr(to))->append(reinterpret_cast<const char*>(data), size);
        }, nullptr);
        encoded = write_png(png, info, capture, row.data());
    }
    png_destroy_write_struct(&png, &info);
    if (!encoded) return std::nullopt;
    return bytes;
}

}  // namespace

bool save_png(const Capture& capture, const std::string& path) {
    if (capture.width <= 0 || capture.height <= 0) {
        console_printf("screenshot \"%s\": there is no frame to save\n", path.c_str());
        return false;
    }
    const std::optional<std::string> png = encode_png(capture);
    if (!png) {
        console_printf("screenshot \"%s\": the picture could not be encoded\n", path.c_str());
        return false;
    }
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
