/*
 * Reads the camera of view 0 afresh on each call, so positions and surface sizes follow the camera
 * as it is now; fractional sizes are cut to whole pixels.
 */
#include "devtools/lighting/view_space.h"

#include "runtime/camera.h"
#include "runtime/platform/surface.h"

namespace lighting {

namespace {
int view_camera() { return gm::view_get_camera(0); }
}  // namespace

gm::real view_left() { return gm::camera_get_view_x(view_camera()); }
gm::real view_top() { return gm::camera_get_view_y(view_camera()); }

int new_view_sized_surface() {
    return gm::surface_create(gm::camera_get_view_width(view_camera()).to_int(),
                              gm::camera_get_view_height(view_camera()).to_int());
}

}  // namespace lighting
