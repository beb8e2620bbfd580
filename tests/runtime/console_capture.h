#pragma once
// Collects the console lines written while it lives, so a test can check what was reported.

#include <string>
#include <vector>

#include "runtime/console.h"

class ConsoleCapture {
public:
    ConsoleCapture() {
        gm::console_set_capture([this](const std::string& line) { lines_.push_back(line); });
    }
    ~ConsoleCapture() { gm::console_set_capture({}); }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    size_t count() const { return lines_.size(); }
    // Whether any line so far contains the text.
    bool saw(const std::string& text) const {
        for (const std::string& line : lines_) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};
