/*
 * Gathers keyboard, pad and pointer input into myglobal. keysUsedInGame combines keys through a
 * table of member pointers, and playerInputControl turns those combined states and the d-pad into
 * axes. It does not call keysUsedInGame itself, so a caller that wants current key axes runs that
 * first. The device flags decide which axes are written.
 */
#include "player/older_input.h"

#include "runtime/camera.h"
#include "runtime/input.h"
#include "runtime/rooms.h"
#include "startup/myglobal_store.h"

namespace {

struct combined_key {
    gm::real myglobal_store::*store;
    gm::real older_key_states::*first;
    gm::real older_key_states::*second;
    gm::real older_key_states::*third;   // null for the rows without a third key
    int key1, key2, key3;
    bool pressed;
};
using ks = older_key_states;
// Each row ties a store field to the caller's copies and their key codes; left, for instance,
// takes A, numpad 4 or the left arrow. The last column chooses presses over held keys.
constexpr combined_key combined_keys[] = {
    {&myglobal_store::keyleft, &ks::keyleft1, &ks::keyleft2, &ks::keyleft3, 65, 100, 37, false},
    {&myglobal_store::keyright, &ks::keyright1, &ks::keyright2, &ks::keyright3, 68, 102, 39, false},
    {&myglobal_store::keyup, &ks::keyup1, &ks::keyup2, &ks::keyup3, 87, 104, 38, false},
    {&myglobal_store::keydown, &ks::keydown1, &ks::keydown2, &ks::keydown3, 83, 98, 40, false},
    {&myglobal_store::keyloop_de_loop, &ks::keyloop_de_loop1, &ks::keyloop_de_loop2, nullptr, 32, 16, 0, false},
    {&myglobal_store::keyfire_button, &ks::keyfire_button1, &ks::keyfire_button2, nullptr, 17, 13, 0, true},
};

void set_devices(gm::real on) {
    myglobal.keyboard_active = on;
    myglobal.gamepad_active = on;
    myglobal.mouse_active = on;
}

}  // namespace

void disablePlayerInput() { set_devices(0); }
void enablePlayerInput() { set_devices(1); }

void keysUsedInGame(older_key_states& caller) {
    for (const combined_key& k : combined_keys) {
        auto check = [&k](int vk) { return gm::real(k.pressed ? gm::keyboard_check_pressed(vk) : gm::keyboard_check(vk)); };
        caller.*k.first = check(k.key1);
        caller.*k.second = check(k.key2);
        gm::real third = 0;
        if (k.third) {
            // Cleared first so that the third copy reads 0 whenever position_mode is not 0.
            caller.*k.third = 0;
            if (myglobal.position_mode == 0) caller.*k.third = check(k.key3);
            third = caller.*k.third;
        }
        gm::real sum = caller.*k.first + caller.*k.second + third;
        // A and the left arrow held together sum to 2 and are stored as 1, so opposite directions
        // cancel exactly when the axes subtract them.
        if (sum > 1) sum = 1;
        myglobal.*k.store = sum;
    }
}

void playerInputControl(older_input_caller& caller) {
    // Cleared before the pad is read, so a field that gamepadInput does not write reads 0 and not
    // the previous call's state.
    for (gm::real* cleared : {&caller.key_left, &caller.key_right, &caller.key_up, &caller.key_down,
                              &caller.joy_DPADRIGHT, &caller.joy_DPADLEFT, &caller.joy_DPADUP, &caller.joy_DPADDOWN,
                              &caller.key_fire_button, &caller.joy_A_button, &caller.joy_X_button,
                              &caller.key_loop_de_loop, &caller.key_offset_posx, &caller.key_offset_negx,
                              &caller.key_offset_posy, &caller.key_offset_negy, &caller.key_increase_edit_enemy,
                              &caller.key_decrease_edit_enemy})
        *cleared = 0;
    gamepadInput(caller);
    myglobal_store& mg = myglobal;
    mg.x_mouse = gm::mouse_x();
    mg.y_mouse = gm::mouse_y();
    mg.screen_width = gm::room_width();
    mg.screen_height = gm::room_height();
    mg.half_screen_width = gm::view_get_wport(0) / 2;
    mg.half_screen_height = gm::view_get_hport(0) / 2;
    // The y axis is up minus down, so up gives +1, opposite to room coordinates. While a device's
    // flag is not 1, its axes keep their last values.
    if (mg.keyboard_active == 1) {
        mg.key_player_xaxis = mg.keyright - mg.keyleft;
        mg.key_player_yaxis = mg.keyup - mg.keydown;
    }
    if (mg.gamepad_active == 1) {
        mg.joy_player_xaxis = caller.joy_DPADRIGHT - caller.joy_DPADLEFT;
        mg.joy_player_yaxis = caller.joy_DPADUP - caller.joy_DPADDOWN;
    }
}
