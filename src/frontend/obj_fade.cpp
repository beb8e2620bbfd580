#include "frontend/obj_fade.h"

#include "level/generator/restart_level.h"
#include "runtime/camera.h"
#include "runtime/maths.h"
#include "runtime/objects.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_state.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace {
constexpr gm::real step_per_frame = 0.05;
constexpr int black = 0;
}  // namespace

void obj_fade::create() {
    a = 0;
    fade = 1;
}

// All the work is paced by drawn frames. The cover is drawn also in the frame of the
// rebuild and in the last one, which removes the fade.
void obj_fade::draw() {
    a = gm::clamp(a + fade * step_per_frame, 0, 1);
    if (a == 1) {
        restart_level();
        fade = -1;
    }
    if (a == 0 && fade == -1) {
        myglobal.playercanmove = 1;
        instance_destroy();
    }
    const int camera = gm::view_get_camera(0);
    const gm::real left = gm::camera_get_view_x(camera);
    const gm::real top = gm::camera_get_view_y(camera);
    gm::draw_set_colour(black);
    gm::draw_set_alpha(a);
    gm::draw_rectangle(left, top, left + gm::camera_get_view_width(camera),
                       top + gm::camera_get_view_height(camera), false);
    gm::draw_set_alpha(1);
}

void define_fade() {
    gm::define_object<obj_fade>({.index = obj_index::obj_fade, .name = "obj_fade"});
}
