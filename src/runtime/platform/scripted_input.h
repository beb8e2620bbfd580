#pragma once
// Scripted input for headless runs: one event per line, "FRAME EVENT ARGS", applied before
// the step of that frame (frames count from 0). Events: key_down VK, key_up VK, mouse X Y
// (window pixels), button_down B, button_up B, wheel D, pad_button_down N BUTTON,
// pad_button_up N BUTTON, pad_axis N AXIS VALUE, pad_connect N, pad_disconnect N,
// focus 0|1. Blank lines and lines starting with '#' are skipped; a bad line is a console
// message naming it, and is skipped.

#include <istream>
#include <string>
#include <vector>

namespace gm {

struct ScriptedEvent {
    int frame = 0;
    std::string name;
    std::vector<double> args;
};

class InputScript {
public:
    bool load_file(const std::string& path);   // false (with a message) when unreadable
    void load(std::istream& in, const std::string& source);
    // Feeds the world every event of this frame, in file order.
    void apply(int frame) const;
    const std::vector<ScriptedEvent>& events() const { return events_; }

private:
    std::vector<ScriptedEvent> events_;
};

}  // namespace gm
