#pragma once
// The game window and the display it is on. Before the window exists these keep the
// requested values, and the window takes them when it opens. Focus is input state (input.h).

#include <string>

namespace gm {

inline constexpr int window_start_width = 1024;
inline constexpr int window_start_height = 576;

void window_set_caption(const std::string& caption);
std::string window_get_caption();
void window_set_size(int width, int height);
int window_get_width();
int window_get_height();
void window_set_position(int x, int y);
int window_get_x();
int window_get_y();
void window_set_fullscreen(bool fullscreen);
bool window_get_fullscreen();
int display_get_width();
int display_get_height();

// For the platform: a fresh start.
void window_state_reset();

}  // namespace gm
