/*
 * Keeps the aim point near the player and draws the Chucker's throw power beneath it. The player's
 * Step calls display_crosshair, which makes the instance once a weapon is held; from then on its
 * own Step moves it by the pointer, the right stick or both. The two aim functions take their
 * limit from maxdist, so Step sets that before calling them.
 */
#include "player/obj_crosshair.h"

#include "assets/sprite_index.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/number_text.h"
#include "runtime/objects.h"
#include "runtime/platform/draw_text.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace {

constexpr int white = 16777215;
constexpr gm::real chucker_row = 6;

// One axis of the stick box: the stick moves the point while it lies within range of the
// player, edges included; then the point is kept within range.
gm::real stick_axis(gm::real pos, gm::real player, gm::real axis, gm::real range, gm::real step) {
    // Rounding ignores a stick pushed less than half way, but the unrounded axis sets the travel:
    // at 0.75 and a step of 12 the point moves 9 pixels.
    if (gm::round(axis) != 0 && pos >= player - range && pos <= player + range) pos += axis * step;
    // This also drags the point along when the player walks off: with the player at 300 and range
    // 120, a point left at 100 ends at 180.
    return gm::clamp(pos, player - range, player + range);
}

}  // namespace

void aim_at_pointer(obj_crosshair& self, gm::real px, gm::real py, gm::real mx, gm::real my) {
    self.x_from = gm::round(px);
    self.y_from = gm::round(py);
    self.x_to = gm::round(mx);
    self.y_to = gm::round(my);
    self.dir = gm::point_direction(self.x_from, self.y_from, self.x_to, self.y_to);
    self.len = gm::point_distance(self.x_from, self.y_from, self.x_to, self.y_to);
    self.x = self.x_from + gm::lengthdir_x(self.len / 2, self.dir);
    self.y = self.y_from + gm::lengthdir_y(self.len / 2, self.dir);
    self.dir = gm::point_direction(self.x_from, self.y_from, self.x, self.y);
    self.len = gm::point_distance(self.x_from, self.y_from, self.x, self.y);
    // The limit applies to the halved distance. At maxdist 120 a pointer 200 pixels off aims at
    // 100, while one 400 pixels off is cut from 200 to 120.
    if (self.len > self.maxdist) {
        self.x = self.x_from + gm::lengthdir_x(self.maxdist, self.dir);
        self.y = self.y_from + gm::lengthdir_y(self.maxdist, self.dir);
    }
}

void aim_with_stick(obj_crosshair& self, gm::real px, gm::real py) {
    // Each axis is limited on its own, so a corner of the box lies about 170 pixels from the
    // player.
    self.x = stick_axis(self.x, px, self.joy_ASRLEFTRIGHT, self.maxdist, self.targetmovespeed);
    self.y = stick_axis(self.y, py, self.joy_ASRUPDOWN, self.maxdist, self.targetmovespeed);
}

void obj_crosshair::create() {
    targetmovespeed = 12;
    if (const gm::Instance* player = gm::first_of(obj_index::obj_player)) {
        x = gm::round(player->x);
        y = gm::round(player->y);
    }
}

void obj_crosshair::step() {
    if (myglobal.weapon_collected != 1) return;
    const gm::Instance* player = gm::first_of(obj_index::obj_player);
    if (!player) return;   // between floors: stay put until the next player is placed
    maxdist = 120;
    if (myglobal.usingkeyboard == 1) aim_at_pointer(*this, player->x, player->y, gm::mouse_x(), gm::mouse_y());
    // With both flags at 1 the stick starts from the position the pointer has just given.
    if (myglobal.usingjoystick == 1) {
        gamepadInput(*this);
        aim_with_stick(*this, player->x, player->y);
    }
}

void obj_crosshair::draw_end() {
    if (myglobal.weapon_using != chucker_row) return;
    if (const auto* hand = gm::first_of<chucker_power>(obj_index::obj_chucker_hand))
        gm::draw_text_colour(x, y + 20, "Power:" + gm::string(hand->my_power), white, white, white, white, 1);
}

void display_crosshair() {
    if (myglobal.weapon_collected == 1 && !gm::instance_exists(obj_index::obj_crosshair))
        if (const gm::Instance* player = gm::first_of(obj_index::obj_player))
            gm::instance_create_depth(player->x, player->y, 0, obj_index::obj_crosshair);
}

void define_obj_crosshair() {
    gm::define_object<obj_crosshair>({.index = obj_index::obj_crosshair, .name = "obj_crosshair",
                                      .sprite = spr::spr_crosshair});
}
