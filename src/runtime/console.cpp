#include "runtime/console.h"

#include <cstdio>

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

void console_set_capture(std::function<void(const std::string&)> sink) { capture() = std::move(sink); }

}  // namespace gm
