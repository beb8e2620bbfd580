/*
 * Does three jobs for obj_player's event handlers: turning view 0, switching the flashlight and
 * drawing debug marks. Each is governed by values in myglobal.
 */
#include "player/player_keys.h"

#include "player/obj_player.h"
#include "runtime/camera.h"
#include "runtime/number_text.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/draw_text.h"
#include "runtime/strings.h"
#include "startup/myglobal_store.h"

namespace {

constexpr int vk_numpad4 = 100, vk_numpad6 = 102;
constexpr gm::real turn_per_step = 2;
constexpr int green = 65280;

}  // namespace

void rotate_view(int vk) {
    if (myglobal.screen_rotate != 1) return;
    // Numpad 4 adds 2 degrees per call and numpad 6 takes 2 away, so 45 calls make a quarter turn;
    // another key adds 0.
    const gm::real turn = vk == vk_numpad4 ? turn_per_step : vk == vk_numpad6 ? -turn_per_step : gm::real(0);
    const int camera = gm::view_get_camera(0);
    gm::camera_set_view_angle(camera, gm::camera_get_view_angle(camera) + turn);
}

void toggle_flashlight() {
    // A value other than 0 or 1 is left as it is.
    if (myglobal.has_flashlight == 0) myglobal.has_flashlight = 1;
    else if (myglobal.has_flashlight == 1) myglobal.has_flashlight = 0;
}

void draw_player_debug_marks(const obj_player& self) {
    if (myglobal.debugvisual == 1) {
        gm::draw_circle(self.x, self.y, 16, true);
        gm::draw_text(self.x, self.y + 30, gm::string_hash_to_newline("My Health " + gm::string(self.hp)));
    }
    if (myglobal.canseeplayer == 1) {
        gm::draw_set_colour(green);
        gm::draw_line(self.x, self.y, self.x, self.y);
    }
}
