/*
 * Maps numeric property codes to getter and setter pairs in one table, which the read and write
 * functions search in the same way. Codes on the camera side first resolve the view to its current
 * camera, and the rest go straight to the view. Setting up a room's view is separate from the
 * table: it builds a new camera and swaps it in. The result of a write is kept in the caller's
 * variables, where a later call picks it up.
 */
#include "devtools/view_emulation.h"

#include "runtime/camera.h"
#include "runtime/console.h"
#include "runtime/number_text.h"
#include "runtime/rooms.h"

namespace {

using getter = gm::real (*)(int view);
using setter = void (*)(int view, gm::real value);

// Looked up on each call, so once code 15 gives a view another camera, codes 0 to 9 act on that
// one.
int cam(int view) { return gm::view_get_camera(view); }

// Camera setters change one of two coordinates, borders or speeds and pass the other through.
struct property {
    // Plain function pointers: the lambdas in the table capture nothing, and the runtime's own
    // view functions fit without a wrapper.
    getter get;
    setter set;
    bool sets_result;   // a view setter (codes 10 to 16): its result goes to __res
};

// A row's position is its code, so inserting or reordering rows would renumber the properties.
// Writing 40 with code 6 reads border x first and sends the pair (border x, 40), leaving the other
// border as it was. Code 10 treats values above 0.5 as visible.
const property properties[] = {
    {[](int v) { return gm::camera_get_view_x(cam(v)); },
     [](int v, gm::real x) { gm::camera_set_view_pos(cam(v), x, gm::camera_get_view_y(cam(v))); }, false},
    {[](int v) { return gm::camera_get_view_y(cam(v)); },
     [](int v, gm::real y) { gm::camera_set_view_pos(cam(v), gm::camera_get_view_x(cam(v)), y); }, false},
    {[](int v) { return gm::camera_get_view_width(cam(v)); },
     [](int v, gm::real w) { gm::camera_set_view_size(cam(v), w, gm::camera_get_view_height(cam(v))); }, false},
    {[](int v) { return gm::camera_get_view_height(cam(v)); },
     [](int v, gm::real h) { gm::camera_set_view_size(cam(v), gm::camera_get_view_width(cam(v)), h); }, false},
    {[](int v) { return gm::camera_get_view_angle(cam(v)); },
     [](int v, gm::real a) { gm::camera_set_view_angle(cam(v), a); }, false},
    {[](int v) { return gm::camera_get_view_border_x(cam(v)); },
     [](int v, gm::real b) { gm::camera_set_view_border(cam(v), b, gm::camera_get_view_border_y(cam(v))); }, false},
    {[](int v) { return gm::camera_get_view_border_y(cam(v)); },
     [](int v, gm::real b) { gm::camera_set_view_border(cam(v), gm::camera_get_view_border_x(cam(v)), b); }, false},
    {[](int v) { return gm::camera_get_view_speed_x(cam(v)); },
     [](int v, gm::real s) { gm::camera_set_view_speed(cam(v), s, gm::camera_get_view_speed_y(cam(v))); }, false},
    {[](int v) { return gm::camera_get_view_speed_y(cam(v)); },
     [](int v, gm::real s) { gm::camera_set_view_speed(cam(v), gm::camera_get_view_speed_x(cam(v)), s); }, false},
    {[](int v) { return gm::real(gm::camera_get_view_target(cam(v))); },
     [](int v, gm::real t) { gm::camera_set_view_target(cam(v), t.to_int()); }, false},
    {[](int v) { return gm::real(gm::view_get_visible(v)); }, [](int v, gm::real s) { gm::view_set_visible(v, s > 0.5); }, true},
    {gm::view_get_xport, gm::view_set_xport, true},
    {gm::view_get_yport, gm::view_set_yport, true},
    {gm::view_get_wport, gm::view_set_wport, true},
    {gm::view_get_hport, gm::view_set_hport, true},
    {[](int v) { return gm::real(gm::view_get_camera(v)); }, [](int v, gm::real c) { gm::view_set_camera(v, c.to_int()); }, true},
    {[](int v) { return gm::real(gm::view_get_surface_id(v)); },
     [](int v, gm::real s) { gm::view_set_surface_id(v, s.to_int()); }, true},
};

// The row of the code, matched with the game's comparison from 0 upward; nullptr for none.
const property* find_property(gm::real code) {
    for (int i = 0; i < static_cast<int>(std::size(properties)); ++i)
        if (code == i) return &properties[i];
    return nullptr;
}

}  // namespace

int DELMEroom_set_view(const room_view_settings& s) {
    // Both checks come before the camera is created, so a refused call leaves no camera behind.
    if (!gm::room_exists(s.room)) {
        gm::show_debug_message("room_set_view: room " + gm::string(s.room) + " does not exist");
        return -1;
    }
    if (s.view < 0 || s.view > 7) {
        gm::show_debug_message("room_set_view: view index out of range");
        return -1;
    }
    const int camera = gm::camera_create_view(s.view_x, s.view_y, s.view_width, s.view_height, 0, s.followed, s.hspeed,
                                              s.vspeed, s.hborder, s.vborder);
    // Read before the new camera is assigned; afterwards this lookup would give the new one, and
    // the next line would destroy it. A result of -1 means there is nothing to destroy.
    const int old_camera = gm::room_get_camera(s.room, s.view);
    if (old_camera != -1) gm::camera_destroy(old_camera);
    gm::room_set_camera(s.room, s.view, camera);
    gm::room_set_viewport(s.room, s.view, s.visible, s.port_x, s.port_y, s.port_width, s.port_height);
    // The same value as on refusal, so callers cannot tell success from failure by it.
    return -1;
}

gm::real DELME__view_get(gm::real code, int view) {
    const property* p = find_property(code);
    // A stored setting can be -1 as well, such as a view x of -1, so the result alone does not
    // prove the code unknown.
    return p ? p->get(view) : gm::real(-1);
}

int DELME__view_set_internal(view_emulation_vars& self, gm::real code, int view, gm::real value) {
    const property* p = find_property(code);
    if (!p) return 0;
    p->set(view, value);
    // Codes 0 to 9 leave the earlier result standing: a write with code 12 stores 0, and a
    // following one with code 3 does not touch it.
    if (p->sets_result) self.__res = 0;
    return 0;
}

// The last three parameters are unnamed because they are ignored; the write itself must already
// have gone through DELME__view_set_internal.
gm::Value DELME__view_set(const view_emulation_vars& self, gm::real, int, gm::real) { return self.__res; }

// Nothing needs preparing, as the table is constant and cameras are looked up when used.
int DELME__init_view() { return 0; }
