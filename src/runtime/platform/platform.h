#pragma once
// The platform's life: SDL, the window, the renderer, sound and the real dialogs come up
// in platform_init and go in platform_shutdown; platform_run is the window loop.
// Headless: SDL's dummy video driver (unless the environment names another), a hidden window
// drawn by the software renderer, console dialogs, and no audio device: there is no one to
// hear it, and its thread would only hold up the end of a run (sounds play silently).

#include "runtime/platform/frame_renderer.h"

namespace gm {

inline constexpr int steps_per_second = 60;

// False (with a console line) when SDL or the window cannot start.
bool platform_init(bool headless);
// Events, then as many fixed 1/60 s world steps as real time asks for (at most a few
// after a stall), the last of which is shown; until the window closes or the game ends.
void platform_run();
void platform_shutdown();
bool platform_ready();

// One pass over SDL's events; false once the window has been closed.
bool platform_poll_events();
FrameRenderer& platform_renderer();

}  // namespace gm
