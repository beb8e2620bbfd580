/*
 * Pans the camera of view 0 with the arrow keys. Each call handles one key and reads the camera
 * position anew, so calls for two held keys add up to a diagonal move.
 */
#include "devtools/obj_debug_screenmover.h"

#include "runtime/camera.h"
#include "runtime/input.h"
#include "runtime/objects.h"
#include "runtime/rooms.h"
#include "startup/object_indices.h"

namespace {

constexpr gm::real pan_step = 10;

struct obj_debug_screenmover : gm::Instance {
    // The bound is tested before the move and the move is not clamped, so the view may end
    // up to one step past it.
    void key_held(int vk) override {
        const int cam = gm::view_get_camera(0);
        const gm::real x = gm::camera_get_view_x(cam), y = gm::camera_get_view_y(cam);
        switch (vk) {
            case gm::vk_down:
                // The limit is the room size less the view size. In a room 1000 high with a view
                // 640 high it is 360: from y = 355 the view still moves, to 365, and then stops.
                if (y < gm::room_height() - gm::camera_get_view_height(cam)) gm::camera_set_view_pos(cam, x, y + pan_step);
                break;
            case gm::vk_right:
                if (x < gm::room_width() - gm::camera_get_view_width(cam)) gm::camera_set_view_pos(cam, x + pan_step, y);
                break;
            case gm::vk_up:
                // The near edge is 0: from y = 5 the view moves to -5, and the next call leaves it
                // there.
                if (y > 0) gm::camera_set_view_pos(cam, x, y - pan_step);
                break;
            case gm::vk_left:
                if (x > 0) gm::camera_set_view_pos(cam, x - pan_step, y);
                break;
            default:
                break;
        }
    }
};

}  // namespace

void define_obj_debug_screenmover() {
    gm::define_object<obj_debug_screenmover>({.index = obj_index::obj_debug_screenmover, .name = "obj_debug_screenmover"});
}
