/*
 * Runs a table of SDL keycodes through key_code_from_sdl and compares each result with the
 * virtual-key number expected for it.
 */
#include "runtime/platform/keymap.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

TEST(KeyCodes, SdlKeysBecomeVirtualKeyNumbers) {
    // SDLK_a is 97 in SDL but must give 65; 97 belongs to keypad 1. Left and right modifiers share
    // a code, and Caps Lock must give 0.
    const struct {
        SDL_Keycode key;
        int code;
    } cases[] = {
        {SDLK_a, 65},         {SDLK_z, 90},        {SDLK_0, 48},       {SDLK_9, 57},
        {SDLK_RETURN, 13},    {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9},      {SDLK_LSHIFT, 16},
        {SDLK_RSHIFT, 16},    {SDLK_LCTRL, 17},    {SDLK_RCTRL, 17},   {SDLK_LALT, 18},
        {SDLK_RALT, 18},      {SDLK_ESCAPE, 27},   {SDLK_SPACE, 32},   {SDLK_PAGEUP, 33},
        {SDLK_PAGEDOWN, 34},  {SDLK_END, 35},      {SDLK_HOME, 36},    {SDLK_LEFT, 37},
        {SDLK_UP, 38},        {SDLK_RIGHT, 39},    {SDLK_DOWN, 40},    {SDLK_INSERT, 45},
        {SDLK_DELETE, 46},    {SDLK_KP_0, 96},     {SDLK_KP_1, 97},    {SDLK_KP_9, 105},
        {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107}, {SDLK_KP_MINUS, 109},
        {SDLK_KP_PERIOD, 110}, {SDLK_KP_DIVIDE, 111}, {SDLK_F1, 112}, {SDLK_F12, 123},
        {SDLK_CAPSLOCK, 0},
    };
    // EXPECT_EQ carries on after a mismatch, so one run names every wrong key.
    for (const auto& c : cases)
        EXPECT_EQ(key_code_from_sdl(c.key), c.code) << SDL_GetKeyName(c.key);
}

}  // namespace
}  // namespace gm
