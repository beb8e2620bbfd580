#pragma once
// The window caption goes through a sink that the program installs once it has a window, so
// the store's Create event can run headless (tests, the headless tool) with no window at all.

#include <functional>
#include <string>

void set_window_caption_sink(std::function<void(const std::string&)> sink);
// Titles the window through the sink; without one there is no window and nothing happens.
void show_window_caption(const std::string& caption);
