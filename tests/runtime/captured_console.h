#pragma once
// Catches the console lines written while it lives, so a test can count and read them.

#include <string>
#include <vector>

#include "runtime/console.h"

class CapturedConsole {
public:
    CapturedConsole() {
        gm::console_set_capture([this](const std::string& line) { lines.push_back(line); });
    }
    ~CapturedConsole() { gm::console_set_capture({}); }
    CapturedConsole(const CapturedConsole&) = delete;
    CapturedConsole& operator=(const CapturedConsole&) = delete;

    std::vector<std::string> lines;
};
