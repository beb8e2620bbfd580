/*
 * Sends the player and its debug double along grid paths to the mouse, and draws the grid when
 * debug visuals are on. mouse_event picks the action, walk_to_mouse works out the speed and goes
 * through the bodies, and start_route plans and starts each walk. The walker owns only
 * spare_path_; a successful route trades it for the body's path.
 */
#include "devtools/obj_path_walker.h"

#include <utility>

#include "player/obj_player.h"
#include "player/obj_realplayer.h"
#include "runtime/input.h"
#include "runtime/mp_grid.h"
#include "runtime/objects.h"
#include "runtime/path.h"
#include "runtime/platform/draw_path.h"
#include "runtime/platform/draw_state.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace {

constexpr int vk_r = 82;
constexpr gm::real path_speed_factor = 10;

struct obj_path_walker : gm::Instance {
    void create() override { myglobal.debug_visuals = 0; }

    void clean_up() override {
        // After a swap this is a path a body used before, or no path at all if the body had none,
        // hence the test.
        if (gm::path_exists(spare_path_)) gm::path_delete(spare_path_);
    }

    void step() override {
        // While there is no double, an R key press is generated in each step.
        if (!gm::instance_exists(obj_index::obj_realplayer_debug)) gm::keyboard_key_press(vk_r);
    }

    void mouse_event(const gm::MouseEvent& e) override {
        if (!e.global || e.kind != gm::MouseEventKind::held) return;
        if (e.button == gm::mb_right) walk_to_mouse();
        if (e.button == gm::mb_left && gm::keyboard_check(gm::vk_shift))
            gm::for_each<obj_realplayer_debug>(obj_index::obj_realplayer_debug, [](obj_realplayer_debug& body) {
                body.x = gm::mouse_x();
                body.y = gm::mouse_y();
            });
    }

    void draw() override {
        if (myglobal.debug_visuals != 1) return;
        gm::draw_set_alpha(0.3);
        gm::mp_grid_draw(myglobal.playinglevel_grid);
        // Drawing alpha is shared, so it goes back to full or later drawing would be faint too.
        gm::draw_set_alpha(1);
    }

private:
    void walk_to_mouse() {
        const obj_player* player = gm::first_of<obj_player>(obj_index::obj_player);
        // Both bodies walk at the player's speed: a playerspeed of 3 gives 30. With no player the
        // double's speed is 0.
        const gm::real speed = player ? player->playerspeed * path_speed_factor : gm::real(0);
        // Shift is ruled out because Alt+Shift with a mouse press belongs to the elevator keys.
        if (!gm::keyboard_check(gm::vk_alt) || gm::keyboard_check(gm::vk_shift)) return;
        gm::for_each<obj_realplayer_debug>(obj_index::obj_realplayer_debug, [&](obj_realplayer_debug& body) {
            start_route(body, body.path, speed);
        });
        gm::for_each<obj_player>(obj_index::obj_player, [&](obj_player& body) {
            if (start_route(body, body.path2, speed)) myglobal.pathrunning = 1;
        });
    }

    // Plans a route from the body to the mouse; when there is one the body walks it. With no
    // route the body keeps the path it had.
    bool start_route(gm::Instance& body, int& body_path, gm::real speed) {
        // Planning into the spare leaves the path being walked untouched if no route is found. If
        // the last swap brought back no path, a new one is made here.
        if (!gm::path_exists(spare_path_)) spare_path_ = gm::path_add();
        if (!gm::mp_grid_path(myglobal.playinglevel_grid, spare_path_, body.x, body.y, gm::mouse_x(), gm::mouse_y(), true))
            return false;
        // body_path refers to the body's own field. With the body on path 4 and the spare at 7,
        // the body now walks 7, and 4 is overwritten by the next plan.
        std::swap(body_path, spare_path_);
        gm::draw_path(body_path, body.x, body.y, true);
        body.path_start(body_path, speed, 0, true);
        return true;
    }

    int spare_path_ = -1;
};

}  // namespace

void define_obj_path_walker() {
    gm::define_object<obj_path_walker>({.index = obj_index::obj_path_walker, .name = "obj_path_walker"});
}
