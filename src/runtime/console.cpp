/*
 * Sends each line to the capture function while one is set, otherwise to stdout, flushed at once;
 * formatted lines end up on the same path.
 */
#include "runtime/console.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace gm {

namespace {
std::function<void(const std::string&)>& capture() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
}  // namespace

void show_debug_message(const std::string& text) {
    if (capture()) {
        capture()(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void console_printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    // The extra byte is the string's own terminator. A failed or empty format shows an empty line.
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    show_debug_message(text);
}

void console_set_capture(std::function<void(const std::string&)> sink) { capture() = std::move(sink); }

}  // namespace gm
