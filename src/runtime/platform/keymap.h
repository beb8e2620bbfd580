#pragma once
// SDL keys to the game's key codes (Windows virtual-key numbers): letters and digits as the
// ASCII codes of their capitals, 13 Enter, 16/17/18 either Shift/Ctrl/Alt, 27 Escape, 37-40
// the arrows (left, up, right, down), 96-105 the keypad digits, 112-123 F1-F12.

#include <SDL.h>

namespace gm {

// 0 for a key the game has no code for.
int key_code_from_sdl(SDL_Keycode key);

}  // namespace gm
