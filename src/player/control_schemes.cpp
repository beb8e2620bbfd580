#include "player/control_schemes.h"

#include "player/obj_player.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/scripts.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace {

constexpr int vk_w = 87, vk_a = 65, vk_s = 83, vk_d = 68, vk_c = 67, vk_i = 73;
constexpr gm::real w_key_speed = 4;

bool down(int vk) { return gm::keyboard_check(vk); }

void mark_keyboard_aiming() {
    myglobal.usingkeyboard = 1;
    myglobal.usingjoystick = 0;
}

// One held key of the WASD scheme: a move along its axis, then its straight facing when no
// key of the other axis is held.
struct wasd_key {
    int vk;
    gm::real dx, dy;       // direction of the move
    int cross1, cross2;    // the keys of the other axis
    gm::real facing;
};
constexpr wasd_key wasd_keys[] = {
    {vk_w, 0, -1, vk_d, vk_a, 90},
    {vk_s, 0, 1, vk_d, vk_a, 270},
    {vk_a, -1, 0, vk_w, vk_s, 180},
    {vk_d, 1, 0, vk_w, vk_s, 0},
};

// Facings of the diagonals, tested in this order so that the last match wins.
struct diagonal {
    int vk1, vk2;
    gm::real facing;
};
constexpr diagonal diagonals[] = {{vk_w, vk_d, 45}, {vk_s, vk_d, 320}, {vk_s, vk_a, 235}, {vk_w, vk_a, 135}};

}  // namespace

void input_move_keyboard(obj_player& self) {
    if (myglobal.playercanmove != 1) return;
    self.playerspeed = myglobal.playerspeed * myglobal.walking_quick;
    self.hspd = 0;
    self.vspd = 0;
    for (const diagonal& d : diagonals)
        if (down(d.vk1) && down(d.vk2)) myglobal.player_angle = d.facing;
    for (const wasd_key& k : wasd_keys) {
        if (!down(k.vk)) continue;
        mark_keyboard_aiming();
        // Each key builds on what the previous move left on its axis; the other axis is 0.
        const gm::real h = k.dx != 0 ? self.hspd + k.dx * self.playerspeed : gm::real(0);
        const gm::real v = k.dy != 0 ? self.vspd + k.dy * self.playerspeed : gm::real(0);
        move(self, self, h, v);
        if (!down(k.cross1) && !down(k.cross2)) myglobal.player_angle = k.facing;
    }
}

void input_move_w_key(obj_player& self) {
    const gm::real towards = gm::point_direction(self.x, self.y, gm::mouse_x(), gm::mouse_y());
    self.set_direction(towards);
    // The avatar's own Step runs after the player's and faces player_angle, so the facing
    // toward the pointer goes through the store.
    myglobal.player_angle = towards;
    gm::for_each(obj_index::obj_realplayer, [towards](gm::Instance& avatar) { avatar.image_angle = towards; });
    if (down(vk_w)) self.set_speed(w_key_speed);
    else if (gm::keyboard_check_released(vk_w)) self.set_speed(0);

    const gm::real ax = self.x + gm::lengthdir_x(6, self.direction());
    const gm::real ay = self.y + gm::lengthdir_y(6, self.direction());
    if (self.collision_circle(ax + self.hspeed(), ay - self.vspeed(), 10, obj_index::obj_impassable, true, true) != gm::noone)
        self.set_hspeed(0);
    if (self.collision_circle(ax - self.hspeed(), ay + self.vspeed(), 10, obj_index::obj_impassable, true, true) != gm::noone)
        self.set_vspeed(0);
    // The built-in motion moves the player after the Step; it stops at the same walls as move
    // and comes flush up to them as move does. The vertical axis is tried from where the
    // horizontal motion will have put the player, as move tries it.
    if (approach_wall(self, self.hspeed(), 1, 0)) self.set_hspeed(0);
    const gm::real ahead = self.hspeed();
    self.x += ahead;
    const bool blocked_down = approach_wall(self, self.vspeed(), 0, 1);
    self.x -= ahead;
    if (blocked_down) self.set_vspeed(0);
}

void change_control_mechanism(obj_player& self) {
    if (!gm::keyboard_check_pressed(vk_c)) return;
    if (myglobal.move_script == control_scheme::input_move_w_key) {
        myglobal.move_script = control_scheme::input_move_keyboard;
        myglobal.move_script_text = "WASD to Move";
    } else if (myglobal.move_script == control_scheme::input_move_keyboard) {
        myglobal.move_script = control_scheme::input_move_w_key;
        myglobal.move_script_text = "W Move / Mouse Direct";
    } else {
        return;
    }
    self.set_speed(0);
}

void inventory_on_off() {
    if (!gm::keyboard_check_pressed(vk_i)) return;
    if (myglobal.show_inventory == 1) myglobal.show_inventory = 0;
    else if (myglobal.show_inventory == 0) myglobal.show_inventory = 1;
}

void input_move_basic_wasd_delme(obj_player& self) {
    constexpr gm::real step = 10;
    const gm::real h = (gm::real(down(vk_d)) - gm::real(down(vk_a))) * step;
    const gm::real v = (gm::real(down(vk_s)) - gm::real(down(vk_w))) * step;
    move(self, self, h, v);
    self.depth = -self.y;
    if (h <= -1) self.image_xscale = -1;
    if (h >= 1) self.image_xscale = 1;
}

void define_control_schemes() {
    using control_script = void (*)(obj_player&);
    struct entry {
        int index;
        const char* name;
        control_script run;
    };
    constexpr entry schemes[] = {
        {control_scheme::input_move_keyboard, "input_move_keyboard", input_move_keyboard},
        {control_scheme::input_move_w_key, "input_move_w_key", input_move_w_key},
    };
    for (const entry& e : schemes) {
        gm::script_define(e.index, e.name, [run = e.run](gm::Instance& self, const std::vector<gm::Value>&) {
            if (auto* player = dynamic_cast<obj_player*>(&self)) run(*player);
            return gm::Value(0);
        });
    }
}
