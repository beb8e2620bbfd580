/*
 * Holds the window's requested properties in one shared state and passes them on to SDL whenever a
 * window exists. Setters write the state first, then the window, so a request made early is kept.
 * The getters for size, position and fullscreen refresh the state from the live window before
 * answering, while the caption is answered from the state alone.
 */
#include "runtime/platform/window.h"
#include "runtime/console.h"

#include <cstdio>

#include "runtime/platform/sdl_context.h"

namespace gm {

namespace {
struct WindowState {
    std::string caption;
    int width = window_start_width;
    int height = window_start_height;
    int x = 0;
    int y = 0;
    bool fullscreen = false;
};
WindowState state;

// Looked up afresh on each call, so a window opened later is picked up without being told here.
SDL_Window* window() { return sdl_context().window; }
}  // namespace

void window_set_caption(const std::string& caption) {
    state.caption = caption;
    if (window()) SDL_SetWindowTitle(window(), caption.c_str());
}

std::string window_get_caption() { return state.caption; }

void window_set_size(int width, int height) {
    // A refused size leaves both the state and the window as they were.
    if (width <= 0 || height <= 0) {
        console_printf("window_set_size: size %d x %d is not allowed\n", width, height);
        return;
    }
    state.width = width;
    state.height = height;
    if (window()) SDL_SetWindowSize(window(), width, height);
}

int window_get_width() {
    if (window()) SDL_GetWindowSize(window(), &state.width, &state.height);
    return state.width;
}

int window_get_height() {
    if (window()) SDL_GetWindowSize(window(), &state.width, &state.height);
    return state.height;
}

void window_set_position(int x, int y) {
    state.x = x;
    state.y = y;
    if (window()) SDL_SetWindowPosition(window(), x, y);
}

int window_get_x() {
    if (window()) SDL_GetWindowPosition(window(), &state.x, &state.y);
    return state.x;
}

int window_get_y() {
    if (window()) SDL_GetWindowPosition(window(), &state.x, &state.y);
    return state.y;
}

void window_set_fullscreen(bool fullscreen) {
    state.fullscreen = fullscreen;
    if (window()) SDL_SetWindowFullscreen(window(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool window_get_fullscreen() {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this one test
    // catches both kinds.
    if (window()) state.fullscreen = (SDL_GetWindowFlags(window()) & SDL_WINDOW_FULLSCREEN) != 0;
    return state.fullscreen;
}

int display_get_width() {
    SDL_DisplayMode mode;
    // Display 0 is asked; without video or on failure the start size stands in.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0) return mode.w;
    return window_start_width;
}

int display_get_height() {
    SDL_DisplayMode mode;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0) return mode.h;
    return window_start_height;
}

void window_state_reset() { state = WindowState{}; }

}  // namespace gm
