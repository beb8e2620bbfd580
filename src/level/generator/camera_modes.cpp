/*
 * Points view 0's camera either at the whole level or at a small window that follows the player.
 * The sizes, borders and switch come from the store, where create_room puts the sizes and borders,
 * so that must have run first. The object at the end applies the same switch from its Create
 * event.
 */
#include "level/generator/camera_modes.h"

#include "startup/myglobal_store.h"
#include "startup/object_indices.h"
#include "runtime/camera.h"
#include "runtime/objects.h"

namespace {

struct obj_change_screensize : gm::Instance {
    void create() override { change_screen_big_small(); }
};

}  // namespace

void whole_level_view() {
    const myglobal_store& mg = myglobal;
    const int cam = gm::view_get_camera(0);
    gm::camera_set_view_pos(cam, 0, 0);
    gm::camera_set_view_size(cam, mg.levelsizewidth, mg.levelsizeheight);
    gm::view_set_wport(0, mg.levelsizewidth);
    gm::view_set_hport(0, mg.levelsizeheight);
    // -4 is GameMaker's noone: without a target the camera stays at 0, 0.
    gm::camera_set_view_target(cam, -4);
}

void follow_view() {
    const myglobal_store& mg = myglobal;
    const int cam = gm::view_get_camera(0);
    gm::camera_set_view_pos(cam, mg.viewwidth, mg.viewheight);
    gm::camera_set_view_size(cam, mg.portwidth, mg.portheight);
    // The borders, 256 and 144, are half the 512 by 288 camera, which keeps the player centred.
    gm::camera_set_view_border(cam, mg.objfollowhborder, mg.objfollowvborder);
    gm::camera_set_view_target(cam, obj_index::obj_player);
}

void change_screen_big_small() {
    const gm::real flag = myglobal.screen_view_small;
    if (flag == 1) whole_level_view();
    else if (flag == 0) follow_view();
}

void define_obj_change_screensize() {
    gm::define_object<obj_change_screensize>({.index = obj_index::obj_change_screensize,
                                              .name = "obj_change_screensize"});
}
