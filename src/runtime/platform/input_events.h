#pragma once
// SDL's keyboard, mouse, window-focus and gamepad events turned into the world's input feed.

#include <SDL.h>

namespace gm {

// True when the event was input (and has been fed to the world).
bool input_translate_event(const SDL_Event& event);
// The pointer moved to window pixels (x, y): kept for the GUI layer and fed to the world in
// application-surface pixels.
void input_pointer_at(double x, double y);

// Gamepads through SDL's game-controller API, given the first free slot when they connect.
void gamepads_open_all();
void gamepads_close_all();
// The gp_* constant for an SDL controller button or axis; 0 when there is none.
int gamepad_button_code(int sdl_button);
int gamepad_axis_code(int sdl_axis);

}  // namespace gm
