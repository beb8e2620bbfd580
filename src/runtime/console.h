#pragma once
// The developer's console: lines go to stdout, and a test can capture them.
#include <functional>
#include <string>
namespace gm {
void show_debug_message(const std::string& text);
// printf-style: formats one line (a trailing "\n" is dropped) and shows it as above.
[[gnu::format(printf, 1, 2)]] void console_printf(const char* format, ...);
// Tests: while set, console lines go here instead of stdout.
void console_set_capture(std::function<void(const std::string&)> sink);
}  // namespace gm
