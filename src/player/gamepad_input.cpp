/*
 * Finds the connected pads, chooses the one the game reads and copies its buttons and sticks into
 * a reader's record. checkGamepads fills the table myglobal.gamepadsactive, and the two choosing
 * functions consult it before they set myglobal.gamepad_number, which gamepadInput then reads. The
 * table must therefore be filled before a pad can be chosen.
 */
#include "player/gamepad_input.h"

#include <cstddef>

#include "runtime/input.h"
#include "startup/myglobal_store.h"

namespace {

gm::real held(int slot, int button) { return gm::gamepad_button_check(slot, button) ? 1 : 0; }
gm::real went_down(int slot, int button) { return gm::gamepad_button_check_pressed(slot, button) ? 1 : 0; }

// The slot table entry of a slot, 0 for a slot the table has not reached yet.
gm::real slot_seen(size_t slot) {
    return slot < myglobal.gamepadsactive.size() ? myglobal.gamepadsactive[slot] : gm::real(0);
}

}  // namespace

void gamepadInput(gamepad_state& r) {
    // Returning here leaves the reader's copy as it was; nothing is reset to 0.
    if (myglobal.gamepad_active != 1 || myglobal.start_pause != 0) return;
    r.joy_port = myglobal.gamepad_number;
    const int pad = r.joy_port.to_int();
    r.joy_A_button = went_down(pad, gm::gp_face1);
    r.joy_B_button = went_down(pad, gm::gp_face2);
    r.joy_X_button = went_down(pad, gm::gp_face3);
    r.joy_Y_button = went_down(pad, gm::gp_face4);
    r.joy_DPADUP = held(pad, gm::gp_padu);
    r.joy_DPADDOWN = held(pad, gm::gp_padd);
    r.joy_DPADLEFT = held(pad, gm::gp_padl);
    r.joy_DPADRIGHT = held(pad, gm::gp_padr);
    r.joy_ASLLEFTRIGHT = gm::gamepad_axis_value(pad, gm::gp_axislh);
    r.joy_ASLUPDOWN = gm::gamepad_axis_value(pad, gm::gp_axislv);
    r.joy_ASRLEFTRIGHT = gm::gamepad_axis_value(pad, gm::gp_axisrh);
    r.joy_ASRUPDOWN = gm::gamepad_axis_value(pad, gm::gp_axisrv);
    r.joy_ASLPUSHDOWN = held(pad, gm::gp_stickl);
    r.joy_ASRPUSHDOWN = held(pad, gm::gp_stickr);
    r.joy_LEFTBUTTON = held(pad, gm::gp_shoulderl);
    r.joy_LEFTTRIGGER = held(pad, gm::gp_shoulderlb);
    r.joy_RIGHTBUTTON = held(pad, gm::gp_shoulderr);
    r.joy_RIGHTTRIGGER = held(pad, gm::gp_shoulderrb);
    r.joy_SELECTBUTTON = held(pad, gm::gp_select);
    r.joy_STARTBUTTON = held(pad, gm::gp_start);
}

void checkGamepads(gm::real& gp_num) {
    gp_num = gm::gamepad_get_device_count();
    if (gp_num == 0) return;
    const int slots = gp_num.to_int();
    // The table only grows, so it can be indexed up to the slot count below; new entries start at
    // 0, not connected.
    if (myglobal.gamepadsactive.size() < static_cast<size_t>(slots)) myglobal.gamepadsactive.resize(slots, 0);
    for (int i = 0; i < slots; ++i) myglobal.gamepadsactive[i] = gm::gamepad_is_connected(i) ? 1 : 0;
}

void assignFirstGamePad() {
    const int slots = gm::gamepad_get_device_count();
    // assigninggamepad is set once a pad has been found, which ends the search for good. Until
    // then each call tries again, so a pad plugged in later is still picked up.
    if (slots == 0 || myglobal.assigninggamepad != 0) return;
    for (int i = 0; i < slots; ++i) {
        if (slot_seen(i) == 1) {
            myglobal.gamepad_number = i;
            myglobal.assigninggamepad = 1;
            return;
        }
    }
}

void changeGamePadwithEFkey() {
    // Relies on the function key codes being consecutive: k of 2 tests F3 and slot 2. A key for an
    // empty slot leaves the current choice alone.
    for (int k = 0; k < 4; ++k)
        if (gm::keyboard_check_pressed(gm::vk_f1 + k) && slot_seen(k) == 1) myglobal.gamepad_number = k;
}
