/*
 * Holds the game still by deactivating the other instances, and undoes that when P is pressed.
 * Creation notes the GUI size, takes a snapshot of the frame and then freezes the room; each GUI
 * draw lays the dimming and the picture over the view. The key press wakes the room and destroys
 * the pause object, whose clean-up gives back the GUI size.
 */
#include "frontend/pause_screen.h"

#include "assets/sprite_index.h"
#include "runtime/camera.h"
#include "runtime/objects.h"
#include "runtime/platform/blend.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_sprite.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/screen_layout.h"
#include "runtime/platform/surface.h"
#include "runtime/world.h"
#include "startup/global_store.h"
#include "startup/object_indices.h"

namespace {

constexpr int vk_p = 80;
constexpr int black = 0;

int view_camera() { return gm::view_get_camera(0); }

// Copies the frame drawn so far into the snapshot, replacing its pixels.
void copy_frame_into(int surface) {
    // Without a usable target nothing may be drawn, or the copy would land on whatever target is
    // current.
    if (!gm::surface_set_target(surface)) return;
    gm::draw_clear_alpha(black, 0);
    // With blending off the pixels replace those of the surface, alpha included, instead of being
    // mixed with them.
    gm::gpu_set_blendenable(false);
    gm::draw_surface(gm::application_surface, 0, 0);
    gm::gpu_set_blendenable(true);
    gm::surface_reset_target();
}

}  // namespace

void oPause::create() {
    global.pause = 1;
    // The size is read before draw_gui first changes it, so the clean-up has the true former size
    // to restore.
    old_gui_width_ = gm::display_get_gui_width();
    old_gui_height_ = gm::display_get_gui_height();
    gui_width = gm::camera_get_view_width(view_camera());
    gui_height = gm::camera_get_view_height(view_camera());
    surf_pause = gm::surface_create(static_cast<int>(gui_width.v), static_cast<int>(gui_height.v));
    copy_frame_into(surf_pause);
    // The argument true leaves the calling instance active; otherwise the pause could not receive
    // the key that ends it.
    gm::instance_deactivate_all(true);
}

// Nothing arms it; when it fires the room is frozen again over a fresh snapshot.
void oPause::alarm_event(int n) {
    if (n != 0) return;
    copy_frame_into(surf_pause);
    gm::instance_deactivate_all(true);
}

// A lost snapshot (the display was reset) brings the room back to life under the dimming.
void oPause::end_step() {
    if (gm::surface_exists(surf_pause)) return;
    gm::gpu_set_blendenable(true);
    gm::instance_activate_all();
}

void oPause::room_end() { gm::surface_free(surf_pause); }

void oPause::draw_gui() {
    // With the GUI the size of the view, a rectangle of the view's width and height covers the
    // whole layer.
    gm::display_set_gui_size(gui_width, gui_height);
    const int colour = gm::draw_get_colour();
    const gm::real view_w = gm::camera_get_view_width(view_camera());
    const gm::real view_h = gm::camera_get_view_height(view_camera());
    gm::draw_set_colour(black);
    // Black at half opacity halves what lies below: a channel of 200 becomes 100.
    gm::draw_set_alpha(0.5);
    gm::draw_rectangle(0, 0, view_w, view_h, false);
    gm::draw_set_alpha(1);
    gm::draw_set_colour(colour);
    gm::draw_sprite(spr::spr_pause, 0, view_w / 2, view_h / 2);
}

void oPause::key_pressed(int vk) {
    if (vk != vk_p) return;
    gm::surface_free(surf_pause);
    gm::gpu_set_blendenable(true);
    global.pause = 0;
    // The frozen instances are woken before the pause goes, as it is the one left active to do so.
    gm::instance_activate_all();
    instance_destroy();
}

// Restoring the size here rather than in the key press covers a pause that ends with its room as
// well.
void oPause::clean_up() { gm::display_set_gui_size(old_gui_width_, old_gui_height_); }

void define_pause_screen() {
    gm::define_object<oPause>({.index = obj_index::oPause, .name = "oPause"});
}
