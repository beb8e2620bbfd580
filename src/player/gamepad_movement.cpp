/*
 * Turns the d-pad or the left stick into steps of the player. Both entry points refresh the
 * player's own pad copy, reduce it to four flags and leave the stepping to move_by.
 */
#include "player/gamepad_movement.h"

#include "player/obj_player.h"
#include "runtime/maths.h"
#include "startup/global_store.h"

namespace {

// Applied to each axis: at playerspeed 4 a diagonal moves 3 and 3, about 4.24 pixels in all.
constexpr gm::real diagonal_factor = 0.75;

// The four directions of one control, 1 when pushed.
struct pad_directions {
    gm::real up, down, left, right;
};

bool on(gm::real flag) { return flag > 0.5; }

void move_by(obj_player& self, const pad_directions& d) {
    // Up and down together count as one axis, so the factor stays 1 and the two steps cancel on
    // open floor.
    const bool vertical = on(d.up) || on(d.down), horizontal = on(d.left) || on(d.right);
    if (!vertical && !horizontal) return;
    global.spd = vertical && horizontal ? diagonal_factor : gm::real(1);
    const gm::real step = global.spd * self.playerspeed;
    // Up, down, left, right in turn, each from where the previous one left the player.
    if (on(d.up)) move(self, self, 0, -step);
    if (on(d.down)) move(self, self, 0, step);
    if (on(d.left)) move(self, self, -step, 0);
    if (on(d.right)) move(self, self, step, 0);
}

// Rounding makes the dead zone: -0.7 becomes -1, 0.4 becomes 0.
gm::real is(gm::real axis, gm::real value) { return gm::round(axis) == value ? 1 : 0; }

}  // namespace

void input_move_dpad(obj_player& self) {
    gamepadInput(self);
    move_by(self, {self.joy_DPADUP, self.joy_DPADDOWN, self.joy_DPADLEFT, self.joy_DPADRIGHT});
}

void input_move_analog(obj_player& self) {
    gamepadInput(self);
    self.analogup = is(self.joy_ASLUPDOWN, -1);
    self.analogdown = is(self.joy_ASLUPDOWN, 1);
    self.analogleft = is(self.joy_ASLLEFTRIGHT, -1);
    self.analogright = is(self.joy_ASLLEFTRIGHT, 1);
    move_by(self, {self.analogup, self.analogdown, self.analogleft, self.analogright});
}
