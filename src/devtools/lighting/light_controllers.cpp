/*
 * Paints darkness over the view by clearing an off-screen surface to black at partial alpha,
 * erasing light shapes from it and drawing what is left over the scene. The base class owns that
 * frame sequence; a variant supplies its cut_lights and, where it differs, the surface size, the
 * darkness or the condition for showing. The variants share one surface handle, myglobal.light, so
 * made_ records which surface a controller made and may free.
 */
#include "devtools/lighting/light_controllers.h"

#include "assets/sprite_index.h"
#include "devtools/lighting/view_space.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/objects.h"
#include "runtime/platform/blend.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_sprite.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/surface.h"
#include "runtime/rooms.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

using gm::real;
using lighting::new_view_sized_surface;
using lighting::view_left;
using lighting::view_top;

namespace {

// A filled circle around the instance, placed on the darkness surface (view-relative).
void cut_circle(const gm::Instance& at, real radius) {
    // Subtracting the view corner turns a room position into a surface position: a player at x 700
    // with the view's left at 500 is cut at 200.
    gm::draw_circle(at.x - view_left(), at.y - view_top(), radius, false);
}

}  // namespace

void light_controller::create() {
    // A new controller's surface replaces the one before; that one is freed, not leaked.
    if (gm::surface_exists(myglobal.light.to_int())) gm::surface_free(myglobal.light.to_int());
    const int surface = room_sized() ? gm::surface_create(gm::room_width().to_int(), gm::room_height().to_int())
                                     : new_view_sized_surface();
    myglobal.light = surface;
    made_ = surface;
}

void light_controller::draw() {
    if (!shown()) return;
    const int surface = myglobal.light.to_int();
    // Surfaces are volatile and can be lost between frames. The replacement is not filled yet, so
    // this frame goes without darkness and the next one draws it.
    if (!gm::surface_exists(surface)) {
        myglobal.light = new_view_sized_surface();
        made_ = myglobal.light;
        return;
    }
    gm::surface_set_target(surface);
    gm::draw_clear_alpha(0, darkness());
    gm::gpu_set_blendmode(gm::bm_subtract);
    cut_lights();
    // Alpha, blend mode and target are put back here for every variant, so a cut_lights may change
    // alpha or return early without tidying up.
    gm::draw_set_alpha(1);
    gm::gpu_set_blendmode(gm::bm_normal);
    gm::surface_reset_target();
    gm::draw_surface(surface, view_left(), view_top());
}

// The shared surface goes with the controller that made it, when it is still the one in use.
void light_controller::clean_up() {
    // When a newer controller has already stored its own surface, the handles differ and that
    // surface is left alone.
    if (made_ == myglobal.light && gm::surface_exists(myglobal.light.to_int())) {
        gm::surface_free(myglobal.light.to_int());
        myglobal.light = -1;
    }
}

void delme_obj_ctrl_light_0::cut_lights() {
    if (const gm::Instance* player = gm::first_of(obj_index::obj_player)) cut_circle(*player, 64);
}

void delme_obj_crtl_light_3::cut_lights() {
    if (const gm::Instance* player = gm::first_of(obj_index::obj_player)) cut_circle(*player, 256);
}

void delme_obj_crtl_light_1::cut_lights() {
    const real r0 = 200;
    const real n = 100;
    gm::draw_set_alpha(1 / n);
    const gm::Instance* player = gm::first_of(obj_index::obj_player);
    if (!player) return;
    // Radii run 200, 198, 196 down to 0, so nearer points lie under more circles: one 100 pixels
    // from the player is covered by the 51 circles of i 0 to 50.
    for (real i = 0; i <= n; i += 1) cut_circle(*player, r0 - (r0 / n) * i);
}

bool delme_obj_crtl_light_2::shown() const { return myglobal.lights_out == 1; }

// Read afresh in each draw, so the pulser's changes to the global show while this controller runs.
real delme_obj_crtl_light_2::darkness() const { return myglobal.main_level_val_lighting; }

void delme_obj_crtl_light_2::cut_lights() {
    const gm::Instance* player = gm::first_of(obj_index::obj_player);
    if (!player) return;
    const real n = 40;
    for (real i = 0; i <= n; i += 1) {
        flash_light_angle = gm::point_direction(player->x, player->y, gm::mouse_x(), gm::mouse_y());
        if (myglobal.has_flashlight == 1) light_obj = spr::spr_light_cone;
        else if (myglobal.has_flashlight == 0) light_obj = spr::spr_light_round;
        // Scale falls by 0.025 a pass: at i = 20 the copy is half size, at i = 40 nothing.
        const real scale = 1 - (1 / n) * i;
        gm::draw_sprite_ext(light_obj.to_int(), 0, player->x - view_left(), player->y - view_top(), scale,
                            scale, flash_light_angle, 0xFFFFFF, 1 / n);
    }
}

void delme_obj_crtl_light_4::cut_lights() {
    gm::for_each(obj_index::obj_player, [](gm::Instance& player) { cut_circle(player, 64); });
}

void define_light_controllers() {
    namespace ix = obj_index;
    gm::define_object<delme_obj_ctrl_light_0>({.index = ix::delme_obj_ctrl_light_0, .name = "delme_obj_ctrl_light_0"});
    gm::define_object<delme_obj_crtl_light_1>({.index = ix::delme_obj_crtl_light_1, .name = "delme_obj_crtl_light_1"});
    gm::define_object<delme_obj_crtl_light_2>({.index = ix::delme_obj_crtl_light_2, .name = "delme_obj_crtl_light_2"});
    gm::define_object<delme_obj_crtl_light_3>({.index = ix::delme_obj_crtl_light_3, .name = "delme_obj_crtl_light_3"});
    gm::define_object<delme_obj_crtl_light_4>({.index = ix::delme_obj_crtl_light_4, .name = "delme_obj_crtl_light_4"});
}
