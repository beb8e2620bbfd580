/*
 * Takes SDL events one at a time, works out the game's code for the key, button or axis, and
 * passes it on through the feed_* calls. input_translate_event is the entry point and its result
 * says whether the event was consumed, which includes events that feed nothing, such as key
 * repeats. Gamepad events carry an SDL instance id, which slot_of turns into the slot number the
 * game knows the pad by. The open pads and their trigger states are shared by the gamepad
 * functions, and a pad's events are dropped unless pad_added has given it a slot.
 */
#include "runtime/platform/input_events.h"
#include "runtime/console.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "runtime/input.h"
#include "runtime/platform/keymap.h"
#include "runtime/platform/screen_layout.h"

namespace gm {

namespace {

// Triggers are analogue; past half-way they also count as the shoulder buttons.
constexpr double trigger_press = 0.5;

// The index is the slot number and null marks a free slot. A handle here is open: pad_added opens
// it, and pad_removed or gamepads_close_all closes it.
std::array<SDL_GameController*, gamepad_slots> pads{};
// The trigger state last fed as a button, left at 0 and right at 1, kept so that only changes are
// fed.
std::array<std::array<bool, 2>, gamepad_slots> triggers_down{};

// Compares instance ids, which stay with a pad while it is connected, whereas device indices shift
// as others come and go. Gives -1 for a pad without a slot.
int slot_of(SDL_JoystickID id) {
    for (int s = 0; s < gamepad_slots; ++s)
        if (pads[s] && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads[s])) == id)
            return s;
    return -1;
}

void pad_added(int device_index) {
    if (!SDL_IsGameController(device_index)) return;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    // A pad can be announced twice, by gamepads_open_all and by SDL's own added event; the second
    // must not take another slot.
    if (slot_of(id) >= 0) return;
    auto free_slot = std::find(pads.begin(), pads.end(), nullptr);
    if (free_slot == pads.end()) {
        console_printf("gamepad: all %d slots are taken; a new pad is ignored\n", gamepad_slots);
        return;
    }
    *free_slot = SDL_GameControllerOpen(device_index);
    // A failed open has stored null, so the slot is still free.
    if (!*free_slot) return;
    int slot = static_cast<int>(free_slot - pads.begin());
    // A pad that left with a trigger held would otherwise leave its state to the next one in this
    // slot, whose first press would then go unnoticed.
    triggers_down[slot] = {false, false};
    feed_pad_connect(slot, true);
}

void pad_removed(SDL_JoystickID id) {
    int slot = slot_of(id);
    if (slot < 0) return;
    SDL_GameControllerClose(pads[slot]);
    pads[slot] = nullptr;
    feed_pad_connect(slot, false);
}

// Sint16 reaches one further below zero than above: -32768 / 32767 is just under -1, so it is
// clamped.
double axis_unit(Sint16 v) { return std::clamp(v / 32767.0, -1.0, 1.0); }

void pad_axis(SDL_JoystickID id, int sdl_axis, Sint16 raw) {
    int slot = slot_of(id);
    if (slot < 0) return;
    double value = axis_unit(raw);
    if (sdl_axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || sdl_axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        int side = sdl_axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        bool down = value > trigger_press;
        // Axis events arrive all through a pull, but the button is fed only on crossing the
        // threshold: raw 16383 gives 0.49998, still up, and 16384 gives 0.50002, down.
        if (down != triggers_down[slot][side]) {
            triggers_down[slot][side] = down;
            feed_pad_button(slot, side ? gp_shoulderrb : gp_shoulderlb, down);
        }
        return;
    }
    // Code 0 means the game has no such axis, and nothing is fed.
    if (int axis = gamepad_axis_code(sdl_axis)) feed_pad_axis(slot, axis, value);
}

void pad_button(SDL_JoystickID id, int sdl_button, bool down) {
    int slot = slot_of(id);
    if (slot < 0) return;
    if (int button = gamepad_button_code(sdl_button)) feed_pad_button(slot, button, down);
}

int mouse_button(Uint8 sdl_button) {
    switch (sdl_button) {
        case SDL_BUTTON_LEFT: return mb_left;
        case SDL_BUTTON_RIGHT: return mb_right;
        case SDL_BUTTON_MIDDLE: return mb_middle;
        default: return 0;
    }
}

}  // namespace

// Buttons not listed, such as the guide button, give 0, which pad_button drops.
int gamepad_button_code(int sdl_button) {
    switch (sdl_button) {
        case SDL_CONTROLLER_BUTTON_A: return gp_face1;
        case SDL_CONTROLLER_BUTTON_B: return gp_face2;
        case SDL_CONTROLLER_BUTTON_X: return gp_face3;
        case SDL_CONTROLLER_BUTTON_Y: return gp_face4;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return gp_shoulderl;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return gp_shoulderr;
        case SDL_CONTROLLER_BUTTON_BACK: return gp_select;
        case SDL_CONTROLLER_BUTTON_START: return gp_start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return gp_stickl;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return gp_stickr;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return gp_padu;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return gp_padd;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return gp_padl;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return gp_padr;
        default: return 0;
    }
}

int gamepad_axis_code(int sdl_axis) {
    switch (sdl_axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return gp_axislh;
        case SDL_CONTROLLER_AXIS_LEFTY: return gp_axislv;
        case SDL_CONTROLLER_AXIS_RIGHTX: return gp_axisrh;
        case SDL_CONTROLLER_AXIS_RIGHTY: return gp_axisrv;
        default: return 0;
    }
}

// Two conversions in a row: window to application surface, then application surface to port; the
// world gets the port position.
void input_pointer_at(double x, double y) {
    pointer_note_window(x, y);
    double ax, ay, px, py;
    window_to_application(x, y, ax, ay);
    application_to_port(ax, ay, px, py);
    feed_mouse_move(px, py);
}

bool input_translate_event(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key counts as one press, so SDL's repeats are consumed without being fed.
            if (e.key.repeat) return true;
            int code = key_code_from_sdl(e.key.keysym.sym);
            if (code == 0) return true;
            e.type == SDL_KEYDOWN ? feed_key_down(code) : feed_key_up(code);
            return true;
        }
        case SDL_MOUSEMOTION:
            input_pointer_at(e.motion.x, e.motion.y);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The position goes first, so the world has the pointer where the click happened
            // before it hears of the button. An unmapped button still moves the pointer.
            input_pointer_at(e.button.x, e.button.y);
            if (int b = mouse_button(e.button.button)) feed_mouse_button(b, e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        case SDL_MOUSEWHEEL:
            if (e.wheel.y != 0) feed_mouse_wheel(e.wheel.y);
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) feed_focus(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) feed_focus(false);
            // Other window events, such as resizing, are reported as not consumed.
            return e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                   e.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added pad `which` is a device index; for a removed one, and for button and
            // axis events, it is the instance id.
            pad_added(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            pad_removed(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            pad_button(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            pad_axis(e.caxis.which, e.caxis.axis, e.caxis.value);
            return true;
        default:
            return false;
    }
}

void gamepads_open_all() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) pad_added(i);
}

// Feeds a disconnect for each open pad and leaves every slot free, so gamepads_open_all can fill
// them again.
void gamepads_close_all() {
    for (int s = 0; s < gamepad_slots; ++s) {
        if (!pads[s]) continue;
        SDL_GameControllerClose(pads[s]);
        pads[s] = nullptr;
        feed_pad_connect(s, false);
    }
}

}  // namespace gm
