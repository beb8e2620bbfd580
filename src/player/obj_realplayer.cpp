/*
 * Shows the player at the position of obj_player and lets keys zoom the camera or pause the game.
 * Each step copies the body's place and picks a facing; held arrow keys pass a signed change to
 * zoom_by, and the zoom level itself lives in the store. The second class is a separate body that
 * turns with its own direction and frees its path.
 */
#include "player/obj_realplayer.h"

#include "assets/sprite_index.h"
#include "runtime/camera.h"
#include "runtime/input.h"
#include "runtime/number_text.h"
#include "runtime/objects.h"
#include "runtime/path.h"
#include "runtime/platform/draw_text.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace {

constexpr int vk_p = 80;

void pause_game(obj_realplayer& self) {
    if (gm::object_exists(obj_index::oPause)) self.pause_me = gm::instance_create_depth(0, 0, 0, obj_index::oPause);
}

}  // namespace

void obj_realplayer::step() {
    // Without a body the avatar keeps its last place and angle, yet the focus test below still
    // runs.
    if (const gm::Instance* player = gm::first_of(obj_index::obj_player)) {
        x = player->x;
        y = player->y;
        if (myglobal.pathrunning == 1) image_angle = player->direction();
        else if (myglobal.pathrunning == 0) image_angle = myglobal.player_angle;
    }
    if (myglobal.losefocuspause == 1 && !gm::window_has_focus()) pause_game(*this);
}

void obj_realplayer::key_held(int vk) {
    if (vk == gm::vk_down && myglobal.zoom_level < myglobal.zoom_max) zoom_by(myglobal.zoom_value);
    else if (vk == gm::vk_up && myglobal.zoom_level > myglobal.zoom_min) zoom_by(-myglobal.zoom_value);
}

// The range check is made in key_held; nothing here limits the level.
void obj_realplayer::zoom_by(gm::real change) {
    myglobal.zoom_level += change;
    mvw = myglobal.view_width;
    mvh = myglobal.view_height;
    // Height grows in proportion: a 1280 by 720 view gives 0.5625, so a level of 160 adds 160 to
    // the width and 90 to the height. A width of 0 gives ratio 0 and leaves the height at
    // portheight.
    ratio = mvw != 0 ? mvh / mvw : gm::real(0);
    zoom_levelw = myglobal.zoom_level;
    zoom_levelh = zoom_levelw * ratio;
    const int camera = gm::view_get_camera(0);
    gm::camera_set_view_pos(camera, myglobal.viewwidth, myglobal.viewheight);
    gm::camera_set_view_size(camera, myglobal.portwidth + zoom_levelw, myglobal.portheight + zoom_levelh);
    gm::camera_set_view_border(camera, myglobal.objfollowhborder, myglobal.objfollowvborder);
    gm::camera_set_view_target(camera, obj_index::obj_player);
}

void obj_realplayer::key_pressed(int vk) {
    if (vk == vk_p) pause_game(*this);
}

void obj_realplayer::draw_gui() {
    gm::draw_text(10, 90, "Stage = " + gm::string(myglobal.stage));
    gm::draw_text(10, 110, "Level = " + gm::string(myglobal.level));
}

void obj_realplayer_debug::create() {
    if (myglobal.player_active == 1) instance_destroy();
    myglobal.player_active = 1;
}

void obj_realplayer_debug::step() { image_angle = direction(); }

void obj_realplayer_debug::clean_up() {
    if (gm::path_exists(path)) gm::path_delete(path);
}

void define_avatar_objects() {
    gm::define_object<obj_realplayer>({.index = obj_index::obj_realplayer, .name = "obj_realplayer",
                                       .sprite = spr::spr_player});
    gm::define_object<obj_realplayer_debug>({.index = obj_index::obj_realplayer_debug,
                                             .name = "obj_realplayer_debug", .sprite = spr::spr_player_debug});
}
