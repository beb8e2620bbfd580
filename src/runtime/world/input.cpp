// Keyboard, mouse, gamepad, focus and frame time as state fed between steps.

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "runtime/camera.h"
#include "runtime/rooms.h"
#include "runtime/world/world_state.h"

namespace gm {

namespace {

InputState& in() { return state().input; }

bool key_ok(int vk) { return vk >= 0 && vk < key_code_count; }
bool button_ok(int b) { return b >= 1 && b <= 3; }
// The result may be negative or too large for a button that is not on a pad, so callers check it
// against 0 to 15 before indexing.
int pad_button_slot(int button) { return button - gp_face1; }
bool pad_ok(int slot) { return slot >= 0 && slot < gamepad_slots; }

// A press and release between two steps still shows as one held, pressed and released step.
void latch(ButtonState& seen, bool down, bool& went_down, bool& went_up) {
    seen.pressed = went_down;
    seen.released = went_up;
    seen.held = down || went_down;
    // Clears the caller's flags through the references, so each press or release is reported in
    // one step only.
    went_down = went_up = false;
}

}  // namespace

void input_reset() { in() = InputState{}; }

void input_begin_step() {
    InputState& s = in();
    bool any_held = false, any_pressed = false, any_released = false;
    // Keys 0 and 1 are skipped: vk_anykey and vk_nokey are summaries, filled in after the loop
    // from what it finds.
    for (int vk = 2; vk < key_code_count; ++vk) {
        bool down = s.key_down[vk];
        // These are local copies, joined with the simulated press, so latch clears only the
        // copies. The stored flags have to be cleared separately below, or the same press would
        // show again in the next step.
        bool went_down = s.key_went_down[vk] || s.key_simulated[vk];
        bool went_up = s.key_went_up[vk];
        // A simulated press lasts one step and ends without a release event.
        latch(s.keys[vk], down, went_down, went_up);
        s.key_went_down[vk] = s.key_went_up[vk] = s.key_simulated[vk] = false;
        any_held = any_held || s.keys[vk].held;
        any_pressed = any_pressed || s.keys[vk].pressed;
        any_released = any_released || s.keys[vk].released;
    }
    // Any key sums up the whole keyboard, so it can be held, pressed and released in the same step
    // through different keys. No key is held exactly when nothing else is, and never counts as
    // pressed or released.
    s.keys[vk_anykey] = ButtonState{any_held, any_pressed, any_released};
    s.keys[vk_nokey] = ButtonState{!any_held, false, false};
    for (int b = 1; b <= 3; ++b) latch(s.buttons[b], s.button_down[b], s.button_went_down[b], s.button_went_up[b]);
    // Only the sign of the sum matters: three notches up and three down cancel out and show
    // neither way.
    s.wheel_up = s.wheel_pending > 0;
    s.wheel_down = s.wheel_pending < 0;
    s.wheel_pending = 0;
    for (auto& pad : s.pads)
        for (size_t b = 0; b < pad.buttons.size(); ++b)
            latch(pad.buttons[b], pad.down[b], pad.went_down[b], pad.went_up[b]);
}

// The range test comes first, so an unknown code answers false and never indexes the array.
bool keyboard_check(int vk) { return key_ok(vk) && in().keys[vk].held; }
bool keyboard_check_pressed(int vk) { return key_ok(vk) && in().keys[vk].pressed; }
bool keyboard_check_released(int vk) { return key_ok(vk) && in().keys[vk].released; }

// Shows up at the next input_begin_step, not in the current step. key_down stays untouched, which
// is why the key is no longer held one step later unless it is really down.
void keyboard_key_press(int vk) {
    if (key_ok(vk)) in().key_simulated[vk] = true;
}

// Wipes both the state shown in this step and what is waiting for the next. As key_down is cleared
// too, a later feed_key_up gives no release, and a further feed_key_down counts as a new press.
void keyboard_clear(int vk) {
    if (!key_ok(vk)) return;
    InputState& s = in();
    s.keys[vk] = ButtonState{};
    s.key_down[vk] = s.key_went_down[vk] = s.key_went_up[vk] = s.key_simulated[vk] = false;
}

bool mouse_check_button(int b) { return button_ok(b) && in().buttons[b].held; }
bool mouse_check_button_pressed(int b) { return button_ok(b) && in().buttons[b].pressed; }
bool mouse_check_button_released(int b) { return button_ok(b) && in().buttons[b].released; }
bool mouse_wheel_up() { return in().wheel_up; }
bool mouse_wheel_down() { return in().wheel_down; }

real window_mouse_get_x() { return in().surface_x; }
real window_mouse_get_y() { return in().surface_y; }

// Through view 0: the port places the view on the surface, the camera says which part of
// the room it shows and by what angle it is turned about the view's centre. This undoes the
// drawing's mapping, so the room point under the pointer is the one drawn there.
static void mouse_in_room(double& rx, double& ry) {
    const InputState& s = in();
    // With views off, view 0 hidden or no camera on it, the surface position is used as the room
    // position unchanged.
    rx = s.surface_x.v;
    ry = s.surface_y.v;
    int cam = view_get_camera(0);
    if (!view_enabled() || !view_get_visible(0) || !camera_exists(cam)) return;
    const double vx = camera_get_view_x(cam).v, vy = camera_get_view_y(cam).v;
    const double vw = camera_get_view_width(cam).v, vh = camera_get_view_height(cam).v;
    const double pw = view_get_wport(0).v, ph = view_get_hport(0).v;
    // Offsets from the port's centre, in room units but not yet turned.
    const double dx = pw > 0 ? (rx - view_get_xport(0).v - pw / 2) * vw / pw : -vw / 2;
    // A port without height has no scale to divide by, so the offset falls back to the view's top
    // edge, just as dx falls back to its left edge.
    const double dy = ph > 0 ? (ry - view_get_yport(0).v - ph / 2) * vh / ph : -vh / 2;
    const double turn = camera_get_view_angle(cam).v * std::numbers::pi / 180.0;
    const double cs = std::cos(turn), sn = std::sin(turn);
    // With no turn, cs is 1 and sn is 0, leaving centre plus offset. For a port at 0 that is 640
    // wide and a view at 100 that is 320 wide, surface x 480 gives dx = 80 and room x = 100 + 160
    // + 80 = 340.
    rx = vx + vw / 2 + cs * dx + sn * dy;
    ry = vy + vh / 2 - sn * dx + cs * dy;
}

// A turned view mixes both axes, so one coordinate can't be worked out without the other and the
// full mapping runs each time.
real mouse_x() {
    double rx, ry;
    mouse_in_room(rx, ry);
    return rx;
}

real mouse_y() {
    double rx, ry;
    mouse_in_room(rx, ry);
    return ry;
}

int gamepad_get_device_count() { return gamepad_slots; }
bool gamepad_is_connected(int slot) { return pad_ok(slot) && in().pads[slot].connected; }

// Returns null for a slot or button out of range, which the three checks below report as false.
static const ButtonState* pad_button(int slot, int button) {
    int b = pad_button_slot(button);
    if (!pad_ok(slot) || b < 0 || b >= 16) return nullptr;
    return &in().pads[slot].buttons[b];
}

bool gamepad_button_check(int slot, int button) {
    const ButtonState* b = pad_button(slot, button);
    return b && b->held;
}
bool gamepad_button_check_pressed(int slot, int button) {
    const ButtonState* b = pad_button(slot, button);
    return b && b->pressed;
}
bool gamepad_button_check_released(int slot, int button) {
    const ButtonState* b = pad_button(slot, button);
    return b && b->released;
}

real gamepad_axis_value(int slot, int axis) {
    int a = axis - gp_axislh;
    if (!pad_ok(slot) || a < 0 || a >= 4) return 0;
    const auto& pad = in().pads[slot];
    real v = pad.axes[a];
    // Values strictly inside the deadzone become 0 and the rest pass unscaled. With a deadzone of
    // 0.2, 0.19 reads as 0, while 0.2 and -0.5 are returned as they are.
    return std::fabs(v.v) < pad.deadzone.v ? real(0) : v;
}

void gamepad_set_axis_deadzone(int slot, real deadzone) {
    if (pad_ok(slot)) in().pads[slot].deadzone = deadzone;
}

bool window_has_focus() { return in().focus; }
real delta_time() { return in().delta_time_us; }

// ---- Feed.

void feed_key_down(int vk) {
    if (!key_ok(vk)) return;
    InputState& s = in();
    // Only a change from up to down counts as a press, so repeated down messages for a held key
    // add none. The flag stays set until the next input_begin_step, even if the key goes up before
    // then.
    if (!s.key_down[vk]) s.key_went_down[vk] = true;
    s.key_down[vk] = true;
}

void feed_key_up(int vk) {
    if (!key_ok(vk)) return;
    InputState& s = in();
    // An up message for a key not known to be down is no release.
    if (s.key_down[vk]) s.key_went_up[vk] = true;
    s.key_down[vk] = false;
}

// The position is not latched: it is visible to readers at once, unlike buttons and keys.
void feed_mouse_move(real surface_x, real surface_y) {
    in().surface_x = surface_x;
    in().surface_y = surface_y;
}

void feed_mouse_button(int b, bool down) {
    if (!button_ok(b)) return;
    InputState& s = in();
    // Each direction has its own flag, so a click that starts and ends between two steps leaves
    // both set and neither is lost.
    if (down && !s.button_down[b]) s.button_went_down[b] = true;
    if (!down && s.button_down[b]) s.button_went_up[b] = true;
    s.button_down[b] = down;
}

// The notches between two steps only say up or down; the sum stops at the ends of int.
void feed_mouse_wheel(int delta) {
    int& pending = in().wheel_pending;
    // Added in a wider type, since the sum of two ints may not fit in an int; the clamp then
    // brings it back into range.
    const long long sum = static_cast<long long>(pending) + delta;
    pending = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

void feed_pad_connect(int slot, bool connected) {
    if (!pad_ok(slot)) return;
    auto& pad = in().pads[slot];
    // The deadzone is a setting and outlives a reconnection. All other pad state starts fresh, so
    // a button held when the pad was unplugged does not stay down, and no release is reported for
    // it.
    real deadzone = pad.deadzone;
    pad = InputState::Pad{};
    pad.connected = connected;
    pad.deadzone = deadzone;
}

void feed_pad_button(int slot, int button, bool down) {
    int b = pad_button_slot(button);
    if (!pad_ok(slot) || b < 0 || b >= 16) return;
    auto& pad = in().pads[slot];
    if (down && !pad.down[b]) pad.went_down[b] = true;
    if (!down && pad.down[b]) pad.went_up[b] = true;
    pad.down[b] = down;
}

// The raw value is stored and the deadzone applied on reading, so a new deadzone affects the
// current position of the stick at once.
void feed_pad_axis(int slot, int axis, real value) {
    int a = axis - gp_axislh;
    if (pad_ok(slot) && a >= 0 && a < 4) in().pads[slot].axes[a] = value;
}

void feed_focus(bool has_focus) { in().focus = has_focus; }
void feed_delta_time(real microseconds) { in().delta_time_us = microseconds; }

}  // namespace gm
