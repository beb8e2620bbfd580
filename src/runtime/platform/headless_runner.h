#pragma once
// Runs the world for a number of frames with no display and no sound device: SDL's
// software renderer draws into a hidden 1024 x 576 window, scripted input stands in for the
// player, and the last frame can be written as a PNG.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "runtime/platform/frame_renderer.h"

namespace gm {

struct HeadlessRun {
    int frames = 1;
    std::string input_file;            // scripted input; empty for none
    std::string input_text;            // scripted input as text, when there is no file
    std::string screenshot;            // PNG of the last frame; empty for none
    std::optional<int64_t> seed;       // set before the game's set-up
    // The window the frame is composed for (and scaled to); 0 keeps the default size. It
    // holds over any size the game's set-up asks for.
    int window_width = 0;
    int window_height = 0;
    // The game's set-up once the platform is up (assets, objects, rooms, its options).
    std::function<void()> setup;
    // Asked after the set-up: the room to begin in; room 0 when empty.
    std::function<int()> first_room;
    // Runs after the last frame, before the platform goes (dumps, reports); false when what
    // it had to write could not be written.
    std::function<bool()> finish;
};

// 0 on success; 1 when the platform could not start, the input script could not be read,
// or the screenshot or what finish writes could not be saved.
int headless_run(const HeadlessRun& run);

// A room 0 to start in when the game has defined none: empty, cleared to black.
void ensure_first_room();
bool save_png(const Capture& capture, const std::string& path);

}  // namespace gm
