/*
 * Keeps one replaceable function for the whole program and passes each caption straight to it.
 * Captions are not stored, so one shown before a sink is installed is not repeated later.
 */
#include "startup/window_caption.h"

namespace {

std::function<void(const std::string&)>& caption_sink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

}  // namespace

void set_window_caption_sink(std::function<void(const std::string&)> sink) { caption_sink() = std::move(sink); }

void show_window_caption(const std::string& caption) {
    if (caption_sink()) caption_sink()(caption);
}
