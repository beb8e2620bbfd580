/*
 * Reads a text script into events ordered by frame and replays them into the input functions.
 * load_file fetches the text and load parses it, checking each line's shape against the table of
 * kinds and then its values against their ranges. That checking is what lets feed index and
 * convert arguments without tests of its own. apply is then called with a frame number and feeds
 * the events of that frame alone.
 */
#include "runtime/platform/scripted_input.h"
#include "runtime/console.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>

#include "runtime/files.h"
#include "runtime/input.h"
#include "runtime/platform/input_events.h"

namespace gm {

namespace {

// The values a real device can send for one argument: whole numbers or any real in [low, high].
struct ArgRange {
    double low, high;
    // Set for arguments that feed converts to int, where a fraction would be lost silently.
    bool whole;
};

constexpr ArgRange key_code{0, key_code_count - 1, true};
constexpr ArgRange mouse_button{mb_left, mb_middle, true};
// Window pixels: the pointer may lie outside a captured window, never this far outside.
constexpr ArgRange pointer{-1e6, 1e6, false};
constexpr ArgRange wheel_notches{-1e6, 1e6, true};
constexpr ArgRange pad_slot{0, gamepad_slots - 1, true};
constexpr ArgRange pad_button{gp_face1, gp_padr, true};
constexpr ArgRange pad_axis{gp_axislh, gp_axisrv, true};
constexpr ArgRange axis_value{-1, 1, false};
constexpr ArgRange flag{0, 1, true};

struct EventKind {
    const char* name;
    std::vector<ArgRange> args;
};

// Each row gives an event's name and its arguments in order, which also fixes how many it takes. A
// new kind needs a branch in feed as well, or it loads and does nothing. The array's size must
// match the rows, since a spare entry would have a null name for kind_of to compare.
const std::array<EventKind, 12> kinds{{
    {"key_down", {key_code}}, {"key_up", {key_code}}, {"mouse", {pointer, pointer}},
    {"button_down", {mouse_button}}, {"button_up", {mouse_button}}, {"wheel", {wheel_notches}},
    {"pad_button_down", {pad_slot, pad_button}}, {"pad_button_up", {pad_slot, pad_button}},
    {"pad_axis", {pad_slot, pad_axis, axis_value}}, {"pad_connect", {pad_slot}},
    {"pad_disconnect", {pad_slot}}, {"focus", {flag}},
}};

// The first argument outside what its device can send; -1 when all fit.
int argument_out_of_range(const EventKind& kind, const std::vector<double>& args) {
    // Needs no more arguments than the kind has ranges; load compares the counts before calling.
    for (size_t i = 0; i < args.size(); ++i) {
        const ArgRange& range = kind.args[i];
        const double v = args[i];
        const bool fits = v >= range.low && v <= range.high && (!range.whole || v == std::floor(v));
        if (!fits) return static_cast<int>(i);
    }
    return -1;
}

const EventKind* kind_of(const std::string& name) {
    for (const EventKind& k : kinds)
        if (name == k.name) return &k;
    return nullptr;
}

void feed(const ScriptedEvent& e) {
    const std::vector<double>& a = e.args;
    auto i = [&a](size_t n) { return static_cast<int>(a[n]); };
    const std::string& n = e.name;
    if (n == "key_down") feed_key_down(i(0));
    else if (n == "key_up") feed_key_up(i(0));
    else if (n == "mouse") input_pointer_at(a[0], a[1]);
    else if (n == "button_down") feed_mouse_button(i(0), true);
    else if (n == "button_up") feed_mouse_button(i(0), false);
    else if (n == "wheel") feed_mouse_wheel(i(0));
    else if (n == "pad_button_down") feed_pad_button(i(0), i(1), true);
    else if (n == "pad_button_up") feed_pad_button(i(0), i(1), false);
    else if (n == "pad_axis") feed_pad_axis(i(0), i(1), a[2]);
    else if (n == "pad_connect") feed_pad_connect(i(0), true);
    else if (n == "pad_disconnect") feed_pad_connect(i(0), false);
    else if (n == "focus") feed_focus(a[0] > 0.5);
}

}  // namespace

bool InputScript::load_file(const std::string& path) {
    // A folder is no file to read, so it is refused by name.
    std::error_code error;
    // With an error code the check does not throw; if it fails it answers false and the read below
    // decides.
    if (std::filesystem::is_directory(path, error)) {
        console_printf("input script \"%s\" is a folder, not a file; no scripted input\n", path.c_str());
        return false;
    }
    const std::optional<std::string> text = file_read_bytes(path);
    if (!text) {
        console_printf("input script \"%s\" could not be opened; no scripted input\n", path.c_str());
        return false;
    }
    std::istringstream in(*text);
    load(in, path);
    return true;
}

void InputScript::load(std::istream& in, const std::string& source) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in a message is the line's place in the
        // file.
        ++number;
        std::istringstream fields(line);
        std::string first;
        if (!(fields >> first) || first[0] == '#') continue;
        ScriptedEvent e;
        std::istringstream frame_field(first);
        const EventKind* kind = nullptr;
        // The frame must use up its whole field: "12x" and "1.5" both leave characters unread and
        // are refused. The kind is looked up only when all before it held.
        bool ok = (frame_field >> e.frame) && frame_field.eof() && e.frame >= 0 &&
                  (fields >> e.name) && (kind = kind_of(e.name)) != nullptr;
        double value;
        while (ok && fields >> value) e.args.push_back(value);
        // Reading stops at the end of the line or at a word that is no number, and only the first
        // sets eof, so "mouse 10 20 abc" is refused. The kind is not null here, as ok is tested
        // first.
        ok = ok && fields.eof() && e.args.size() == kind->args.size();
        if (!ok) {
            console_printf("%s line %d: \"%s\" is not a scripted input event; skipped\n",
                        source.c_str(), number, line.c_str());
            continue;
        }
        if (int bad = argument_out_of_range(*kind, e.args); bad >= 0) {
            console_printf("%s line %d: \"%s\": value %d is outside what the device can send; skipped\n",
                           source.c_str(), number, line.c_str(), bad + 1);
            continue;
        }
        events_.push_back(std::move(e));
    }
    // Stable, so events of one frame keep their file order, such as a press before its release.
    // apply's binary search relies on this order.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
}

void InputScript::apply(int frame) const {
    // With events at frames 0, 5, 5 and 9, frame 5 starts at the second and feeds two; a frame
    // without events feeds none.
    auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                  [](const ScriptedEvent& e, int f) { return e.frame < f; });
    for (auto it = first; it != events_.end() && it->frame == frame; ++it) feed(*it);
}

}  // namespace gm
