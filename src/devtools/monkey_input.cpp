/*
 * Builds a random input text by rolling dice for each frame in turn. monkey_script runs one
 * MonkeyScript over the frames from 0 up; frame() decides which events happen, the helpers draw
 * their details and event() appends the finished lines to text_. The draws all come from the one
 * generator random_, so the text depends on the seed and on the order of the draws: a roll added,
 * removed or moved changes what follows it.
 */
#include "devtools/monkey_input.h"

#include <array>
#include <random>

#include "runtime/input.h"
#include "runtime/platform/window.h"

namespace devtools {

namespace {

// Keys the game reads, and a few more; the function keys (F1 opens the instructions, F1 to
// F4 pick pads) are drawn apart so each comes up often enough.
constexpr std::array<int, 21> monkey_keys{
    gm::vk_left, gm::vk_right, gm::vk_up, gm::vk_down, gm::vk_space, gm::vk_shift,
    gm::vk_control, gm::vk_alt, gm::vk_enter, 'W', 'A', 'S', 'D', 'C', 'I', 'V', 'E', 'Q',
    'R', '1', '2'};
constexpr int function_keys = 12;

class MonkeyScript {
public:
    explicit MonkeyScript(uint64_t seed) : random_(seed) {}

    std::string text() const { return text_; }

    // The rolls are independent, so one frame can hold several events or none. Nothing remembers
    // what is down: a key_up may name a key that was not pressed.
    void frame(int f) {
        if (chance(0.10)) key(f, "key_down", pick_key());
        if (chance(0.10)) key(f, "key_up", pick_key());
        if (chance(0.30)) move_pointer(f);
        if (chance(0.05)) event(f, "button_down", pick(gm::mb_left, gm::mb_middle));
        if (chance(0.05)) event(f, "button_up", pick(gm::mb_left, gm::mb_middle));
        if (chance(0.03)) turn_wheel(f);
        if (chance(0.01)) tap(f, 'P');   // pause, and on a later tap resume
        if (chance(0.005)) blur(f);
        if (chance(0.01)) pad(f);
    }

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    // Both ends are included, hence the - 1 where a count is turned into a last index.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    int pick_key() {
        const bool function_key = chance(0.3);
        if (function_key) return gm::vk_f1 + pick(0, function_keys - 1);
        return monkey_keys[static_cast<size_t>(pick(0, static_cast<int>(monkey_keys.size()) - 1))];
    }

    void event(int f, const char* name, const std::string& args) {
        text_ += std::to_string(f) + " " + name + " " + args + "\n";
    }
    void event(int f, const char* name, int arg) { event(f, name, std::to_string(arg)); }
    void key(int f, const char* name, int vk) { event(f, name, vk); }

    // The release is written at once under its own frame number. A tap of P (80) in frame 10 with
    // held = 3 writes "10 key_down 80" and "13 key_up 80", and the events of frame 11 come after
    // both. So the lines are not sorted by frame, and a release can fall past the last frame.
    void tap(int f, int vk) {
        key(f, "key_down", vk);
        const int held = pick(0, 3);
        key(f + held, "key_up", vk);
    }

    void move_pointer(int f) {
        // Mostly inside the window, sometimes past its edges as a captured pointer can be.
        const int x = pick(-50, gm::window_start_width + 50);
        const int y = pick(-50, gm::window_start_height + 50);
        event(f, "mouse", std::to_string(x) + " " + std::to_string(y));
    }

    void turn_wheel(int f) {
        const int notches = pick(1, 3);
        const bool down = chance(0.5);
        event(f, "wheel", down ? -notches : notches);
    }

    void blur(int f) {
        event(f, "focus", 0);
        // At least 1, so focus is lost and regained in different frames.
        const int away = pick(1, 30);
        event(f + away, "focus", 1);
    }

    void pad(int f) {
        // Five equal kinds, two of them for buttons.
        const int kind = pick(0, 4);
        const int slot = pick(0, gm::gamepad_slots - 1);
        if (kind == 0) {
            event(f, "pad_connect", slot);
        } else if (kind == 1) {
            event(f, "pad_disconnect", slot);
        } else if (kind == 2 || kind == 3) {
            const int button = pick(gm::gp_face1, gm::gp_padr);
            event(f, kind == 2 ? "pad_button_down" : "pad_button_up",
                  std::to_string(slot) + " " + std::to_string(button));
        } else {
            const int axis = pick(gm::gp_axislh, gm::gp_axisrv);
            const double value = std::uniform_real_distribution<double>(-1, 1)(random_);
            event(f, "pad_axis", std::to_string(slot) + " " + std::to_string(axis) + " " +
                                     std::to_string(value));
        }
    }

    std::mt19937_64 random_;
    std::string text_;
};

}  // namespace

std::string monkey_script(uint64_t seed, int frames) {
    MonkeyScript script(seed);
    for (int f = 0; f < frames; ++f) script.frame(f);
    return script.text();
}

}  // namespace devtools
