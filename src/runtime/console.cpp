#include "runtime/console.h"

#include <cstdio>
#include <utility>

namespace gm {

namespace {
std::function<void(const std::string&)>& capture_sink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
}  // namespace

void show_debug_message(const std::string& text) {
    if (auto& sink = capture_sink()) {
        sink(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void console_set_capture(std::function<void(const std::string&)> sink) {
    capture_sink() = std::move(sink);
}

}  // namespace gm
