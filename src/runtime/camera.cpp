/*
 * Keeps cameras in a handle table and the view slots, with the room bounds, in one static object;
 * the camera number in a slot is the link between them. Reads and writes go through checked
 * lookups, so a bad number yields a default or changes nothing. Destroying a camera also takes its
 * number out of the slots. camera_follow moves a camera by its own border and speed, then holds it
 * within the shared room bounds.
 */
#include "runtime/camera.h"

#include <algorithm>
#include <array>

#include "runtime/handle_table.h"

namespace gm {
namespace {

// camera_get_view_target also returns this for a camera that is not found, so the two cases look
// alike to a caller.
constexpr int no_target = -4;

// camera_create_view fills this by position, so the order of the fields must match its braces.
struct Camera {
    double x = 0, y = 0, w = 0, h = 0, angle = 0;
    int target = no_target;
    // A negative speed jumps all the way; 0 holds that axis still, save for the room limit.
    double hspeed = -1, vspeed = -1, hborder = 0, vborder = 0;
};

struct View {
    int camera = -1;
    bool visible = false;
    double xport = 0, yport = 0, wport = 0, hport = 0;
    int surface = -1;
};

// The defaults here are the reset state, because views_reset assigns a fresh Views; a field added
// here is reset with the rest.
struct Views {
    std::array<View, view_count> slots;
    bool enabled = false;
    double room_w = 0, room_h = 0;
};

// Built on first use, so even a call made during static start-up finds the table ready.
HandleTable<Camera>& cameras() {
    static HandleTable<Camera> table("camera");
    return table;
}

Views& views() {
    static Views v;
    return v;
}

Camera* get(int camera, const char* caller) { return cameras().get(camera, caller); }

View* view_at(int view, const char* caller) {
    if (view < 0 || view >= view_count) {
        show_debug_message(std::string(caller) + ": view " + std::to_string(view) +
                        " is outside 0.." + std::to_string(view_count - 1));
        return nullptr;
    }
    // The slots never move, so the pointer stays good even across views_reset, which overwrites
    // the contents.
    return &views().slots[view];
}

// The member pointer picks the field, so the getters share one lookup and one fallback of 0. Only
// camera_exists tells that fallback from a stored 0.
real read(int camera, const char* caller, double Camera::*field) {
    Camera* c = get(camera, caller);
    return c ? c->*field : 0.0;
}

real read_port(int view, const char* caller, double View::*field) {
    View* v = view_at(view, caller);
    return v ? v->*field : 0.0;
}

void write_port(int view, const char* caller, double View::*field, real value) {
    if (View* v = view_at(view, caller)) v->*field = value.v;
}

// One axis of the follow rule. The view edge moves so that the target is at least the border
// inside it, by at most the speed (negative: all the way), and then stays within the room.
double follow_axis(double view, double size, double target, double border, double speed,
                   double room) {
    // With view 0, size 320, border 100 and target 300, the far edge must reach 400, so wanted
    // becomes 80; speed 4 then gives 4 and speed -1 gives 80.
    double wanted = view;
    if (target - border < wanted) wanted = target - border;
    // Tested second, so the far edge wins when both borders do not fit: view 150, size 100, border
    // 60 and target 200 give 140 first, then 160.
    if (target + border > wanted + size) wanted = target + border - size;
    // std::clamp needs its low bound no higher than its high one, so a negative speed must not
    // reach it.
    double next = speed < 0 ? wanted : view + std::clamp(wanted - view, -speed, speed);
    // The max comes last so that 0 wins in a small room: room 200 and size 320 give -120, then 0.
    // This limit ignores the speed.
    if (room > 0) next = std::max(std::min(next, room - size), 0.0);
    return next;
}

}  // namespace

int camera_create() { return cameras().add(Camera{}, "camera_create"); }

int camera_create_view(real x, real y, real w, real h, real angle, int target, real hspeed,
                       real vspeed, real hborder, real vborder) {
    return cameras().add(Camera{x.v, y.v, w.v, h.v, angle.v, target, hspeed.v, vspeed.v,
                                hborder.v, vborder.v},
                          "camera_create_view");
}

void camera_destroy(int camera) {
    if (!cameras().take(camera, "camera_destroy")) return;
    // Several views may share one camera, so the loop goes through every slot.
    for (View& v : views().slots)
        if (v.camera == camera) v.camera = -1;
}

bool camera_exists(int camera) { return cameras().find(camera) != nullptr; }

real camera_get_view_x(int camera) { return read(camera, "camera_get_view_x", &Camera::x); }
real camera_get_view_y(int camera) { return read(camera, "camera_get_view_y", &Camera::y); }
real camera_get_view_width(int camera) { return read(camera, "camera_get_view_width", &Camera::w); }
real camera_get_view_height(int camera) {
    return read(camera, "camera_get_view_height", &Camera::h);
}
real camera_get_view_angle(int camera) {
    return read(camera, "camera_get_view_angle", &Camera::angle);
}
real camera_get_view_border_x(int camera) {
    return read(camera, "camera_get_view_border_x", &Camera::hborder);
}
real camera_get_view_border_y(int camera) {
    return read(camera, "camera_get_view_border_y", &Camera::vborder);
}
real camera_get_view_speed_x(int camera) {
    return read(camera, "camera_get_view_speed_x", &Camera::hspeed);
}
real camera_get_view_speed_y(int camera) {
    return read(camera, "camera_get_view_speed_y", &Camera::vspeed);
}

int camera_get_view_target(int camera) {
    Camera* c = get(camera, "camera_get_view_target");
    return c ? c->target : no_target;
}

// Places the corner as given; speed and room bounds come in only at the next camera_follow.
void camera_set_view_pos(int camera, real x, real y) {
    if (Camera* c = get(camera, "camera_set_view_pos")) {
        c->x = x.v;
        c->y = y.v;
    }
}

void camera_set_view_size(int camera, real w, real h) {
    if (Camera* c = get(camera, "camera_set_view_size")) {
        c->w = w.v;
        c->h = h.v;
    }
}

void camera_set_view_angle(int camera, real angle) {
    if (Camera* c = get(camera, "camera_set_view_angle")) c->angle = angle.v;
}

void camera_set_view_border(int camera, real hborder, real vborder) {
    if (Camera* c = get(camera, "camera_set_view_border")) {
        c->hborder = hborder.v;
        c->vborder = vborder.v;
    }
}

void camera_set_view_speed(int camera, real hspeed, real vspeed) {
    if (Camera* c = get(camera, "camera_set_view_speed")) {
        c->hspeed = hspeed.v;
        c->vspeed = vspeed.v;
    }
}

// Stores the number without checking it and moves nothing: camera_follow gets the target's
// position from its caller.
void camera_set_view_target(int camera, int instance) {
    if (Camera* c = get(camera, "camera_set_view_target")) c->target = instance;
}

void camera_follow(int camera, real tx, real ty) {
    Camera* c = get(camera, "camera_follow");
    if (!c) return;
    const Views& v = views();
    // Both sizes must be set: a width of 640 with a height of 0 leaves x unbounded as well.
    const bool bounded = v.room_w > 0 && v.room_h > 0;
    // Each axis has its own speed limit, so speeds of 3 and 4 allow a diagonal step of 5.
    c->x = follow_axis(c->x, c->w, tx.v, c->hborder, c->hspeed, bounded ? v.room_w : 0);
    c->y = follow_axis(c->y, c->h, ty.v, c->vborder, c->vspeed, bounded ? v.room_h : 0);
}

void camera_set_room_bounds(real width, real height) {
    views().room_w = width.v;
    views().room_h = height.v;
}

int camera_count() { return cameras().count(); }

void camera_destroy_run_owned() {
    // Goes through camera_destroy rather than straight to the table, so that the view slots are
    // cleared too.
    for (int id : cameras().run_owned())
        if (camera_exists(id)) camera_destroy(id);   // a nested one may have gone with its owner
}

int view_get_camera(int view) {
    View* v = view_at(view, "view_get_camera");
    return v ? v->camera : -1;
}

void view_set_camera(int view, int camera) {
    View* v = view_at(view, "view_set_camera");
    if (!v) return;
    // -1 passes so that a view can be emptied; for another number without a live camera the slot
    // keeps what it had.
    if (camera != -1 && !camera_exists(camera)) {
        show_debug_message("view_set_camera: camera " + std::to_string(camera) + " does not exist");
        return;
    }
    v->camera = camera;
}

bool view_get_visible(int view) {
    View* v = view_at(view, "view_get_visible");
    return v ? v->visible : false;
}

void view_set_visible(int view, bool visible) {
    if (View* v = view_at(view, "view_set_visible")) v->visible = visible;
}

real view_get_xport(int view) { return read_port(view, "view_get_xport", &View::xport); }
real view_get_yport(int view) { return read_port(view, "view_get_yport", &View::yport); }
real view_get_wport(int view) { return read_port(view, "view_get_wport", &View::wport); }
real view_get_hport(int view) { return read_port(view, "view_get_hport", &View::hport); }

void view_set_xport(int view, real value) {
    write_port(view, "view_set_xport", &View::xport, value);
}
void view_set_yport(int view, real value) {
    write_port(view, "view_set_yport", &View::yport, value);
}
void view_set_wport(int view, real value) {
    write_port(view, "view_set_wport", &View::wport, value);
}
void view_set_hport(int view, real value) {
    write_port(view, "view_set_hport", &View::hport, value);
}

// One check covers all four values, so a bad view prints one line and leaves the port whole.
void view_set_port(int view, real x, real y, real w, real h) {
    if (View* v = view_at(view, "view_set_port")) {
        v->xport = x.v;
        v->yport = y.v;
        v->wport = w.v;
        v->hport = h.v;
    }
}

int view_get_surface_id(int view) {
    View* v = view_at(view, "view_get_surface_id");
    return v ? v->surface : -1;
}

void view_set_surface_id(int view, int surface) {
    if (View* v = view_at(view, "view_set_surface_id")) v->surface = surface;
}

bool view_enabled() { return views().enabled; }

// Separate from the visible flag of each slot: turning views on makes no slot visible by itself.
void view_set_enabled(bool enabled) { views().enabled = enabled; }

// The room bounds go too, so on a room change camera_set_room_bounds must come after this call, or
// followed views run unbounded.
void views_reset() { views() = Views{}; }

}  // namespace gm
