#pragma once
// Input and time as state. The platform (or a test, or the headless script) feeds events
// between frames with the feed_* calls; each step latches what arrived since the previous
// step, so "pressed" and "released" are true for exactly one step.
// Keys are Windows virtual-key codes (65..90 letters, 13 Enter, 16 Shift, 17 Ctrl, 18 Alt,
// 27 Escape, 32 Space, 37..40 arrows, 96..105 numpad, 107 numpad plus, 112..123 F1..F12).

#include "runtime/real.h"

namespace gm {

inline constexpr int vk_nokey = 0;
inline constexpr int vk_enter = 13;
inline constexpr int vk_shift = 16;
inline constexpr int vk_control = 17;
inline constexpr int vk_alt = 18;
inline constexpr int vk_escape = 27;
inline constexpr int vk_space = 32;
inline constexpr int vk_left = 37;
inline constexpr int vk_up = 38;
inline constexpr int vk_right = 39;
inline constexpr int vk_down = 40;
inline constexpr int vk_f1 = 112;
inline constexpr int key_code_count = 256;

inline constexpr int mb_left = 1;
inline constexpr int mb_right = 2;
inline constexpr int mb_middle = 3;

inline constexpr int gp_face1 = 32769;
inline constexpr int gp_face2 = 32770;
inline constexpr int gp_face3 = 32771;
inline constexpr int gp_face4 = 32772;
inline constexpr int gp_shoulderl = 32773;
inline constexpr int gp_shoulderr = 32774;
inline constexpr int gp_shoulderlb = 32775;
inline constexpr int gp_shoulderrb = 32776;
inline constexpr int gp_select = 32777;
inline constexpr int gp_start = 32778;
inline constexpr int gp_stickl = 32779;
inline constexpr int gp_stickr = 32780;
inline constexpr int gp_padu = 32781;
inline constexpr int gp_padd = 32782;
inline constexpr int gp_padl = 32783;
inline constexpr int gp_padr = 32784;
inline constexpr int gp_axislh = 32785;
inline constexpr int gp_axislv = 32786;
inline constexpr int gp_axisrh = 32787;
inline constexpr int gp_axisrv = 32788;
inline constexpr int gamepad_slots = 4;

// ---- Queries for game code.
bool keyboard_check(int vk);            // held this step (vk_anykey: any key)
bool keyboard_check_pressed(int vk);    // went down this step
bool keyboard_check_released(int vk);   // went up this step
// A simulated press: next step sees the key pressed and held for that step only.
void keyboard_key_press(int vk);
// Forgets the key's state until it is pressed again.
void keyboard_clear(int vk);

bool mouse_check_button(int button);
bool mouse_check_button_pressed(int button);
bool mouse_check_button_released(int button);
bool mouse_wheel_up();
bool mouse_wheel_down();
// Pointer in room coordinates through view 0 (its port and camera) when views are on.
real mouse_x();
real mouse_y();
// Pointer in application-surface pixels, as delivered.
real window_mouse_get_x();
real window_mouse_get_y();

int gamepad_get_device_count();
bool gamepad_is_connected(int slot);
bool gamepad_button_check(int slot, int button);
bool gamepad_button_check_pressed(int slot, int button);
bool gamepad_button_check_released(int slot, int button);
real gamepad_axis_value(int slot, int axis);   // 0 inside the dead zone
void gamepad_set_axis_deadzone(int slot, real deadzone);

bool window_has_focus();
real delta_time();   // microseconds since the previous step

// ---- Feed, called between frames.
void feed_key_down(int vk);
void feed_key_up(int vk);
void feed_mouse_move(real surface_x, real surface_y);   // view 0 port coordinates
void feed_mouse_button(int button, bool down);
void feed_mouse_wheel(int delta);                        // > 0 up, < 0 down
void feed_pad_connect(int slot, bool connected);
void feed_pad_button(int slot, int button, bool down);
void feed_pad_axis(int slot, int axis, real value);
void feed_focus(bool has_focus);
void feed_delta_time(real microseconds);

// Called by the frame at the start of each step (latches what arrived) and by reset.
void input_begin_step();
void input_reset();

}  // namespace gm
