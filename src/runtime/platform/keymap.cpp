/*
 * Turns an SDL key into a key code by arithmetic where both numberings run in step, and by
 * searching a small table for the rest.
 */
#include "runtime/platform/keymap.h"

#include <array>
#include <utility>

namespace gm {

namespace {
// Keys whose SDL codes follow no run that matches the game's. Two SDL keys may share a code, as
// both Shift keys do.
constexpr std::array<std::pair<SDL_Keycode, int>, 38> key_table{{
    {SDLK_BACKSPACE, 8},   {SDLK_TAB, 9},         {SDLK_RETURN, 13},     {SDLK_KP_ENTER, 13},
    {SDLK_LSHIFT, 16},     {SDLK_RSHIFT, 16},     {SDLK_LCTRL, 17},      {SDLK_RCTRL, 17},
    {SDLK_LALT, 18},       {SDLK_RALT, 18},       {SDLK_PAUSE, 19},      {SDLK_ESCAPE, 27},
    {SDLK_SPACE, 32},      {SDLK_PAGEUP, 33},     {SDLK_PAGEDOWN, 34},   {SDLK_END, 35},
    {SDLK_HOME, 36},       {SDLK_LEFT, 37},       {SDLK_UP, 38},         {SDLK_RIGHT, 39},
    {SDLK_DOWN, 40},       {SDLK_PRINTSCREEN, 44}, {SDLK_INSERT, 45},    {SDLK_DELETE, 46},
    {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107}, {SDLK_KP_MINUS, 109},  {SDLK_KP_PERIOD, 110},
    {SDLK_KP_DIVIDE, 111}, {SDLK_SEMICOLON, 186}, {SDLK_EQUALS, 187},    {SDLK_COMMA, 188},
    {SDLK_MINUS, 189},     {SDLK_PERIOD, 190},    {SDLK_SLASH, 191},     {SDLK_BACKQUOTE, 192},
    {SDLK_LEFTBRACKET, 219}, {SDLK_RIGHTBRACKET, 221},
}};
}  // namespace

// The offset into the run carries over: SDLK_c is 2 past SDLK_a, so it gives 65 + 2 = 67, and F5
// gives 112 + 4 = 116.
int key_code_from_sdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
    // SDL numbers keypad 0 after keypad 9, so it can't join the run below.
    if (key == SDLK_KP_0) return 96;
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + (key - SDLK_KP_1);
    for (const auto& [sdl, code] : key_table)
        if (sdl == key) return code;
    return 0;
}

}  // namespace gm
