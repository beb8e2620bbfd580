#pragma once
// Cameras and views as state: a camera is a view rectangle in room coordinates with an
// optional follow target; view ports map view 0 onto the application surface. Drawing
// through them lives in the platform layer.

#include "runtime/real.h"

namespace gm {

inline constexpr int view_count = 8;

// A new camera: view at (0, 0) of size 0 by 0, angle 0, no target (-4), speeds -1, borders 0.
int camera_create();
int camera_create_view(real x, real y, real w, real h, real angle = 0, int target = -4,
                       real hspeed = -1, real vspeed = -1, real hborder = 0, real vborder = 0);
void camera_destroy(int camera);
bool camera_exists(int camera);
real camera_get_view_x(int camera);
real camera_get_view_y(int camera);
real camera_get_view_width(int camera);
real camera_get_view_height(int camera);
real camera_get_view_angle(int camera);
real camera_get_view_border_x(int camera);
real camera_get_view_border_y(int camera);
real camera_get_view_speed_x(int camera);
real camera_get_view_speed_y(int camera);
int camera_get_view_target(int camera);
void camera_set_view_pos(int camera, real x, real y);
void camera_set_view_size(int camera, real w, real h);
void camera_set_view_angle(int camera, real angle);
void camera_set_view_border(int camera, real hborder, real vborder);
void camera_set_view_speed(int camera, real hspeed, real vspeed);
void camera_set_view_target(int camera, int instance);
// One step of the follow rule for a target at (tx, ty): keep it at least the border inside
// the view, moving at most the view speed per axis (-1 jumps at once). The view then stays
// inside the room set below (its left/top edge wins when the view is larger than the room).
void camera_follow(int camera, real tx, real ty);
// The room that followed views stay inside; the world sets it on room entry. A size of 0
// (the start) keeps followed views unbounded.
void camera_set_room_bounds(real width, real height);
int camera_count();   // live cameras, for leak checks
void camera_destroy_run_owned();   // a restart: every one the run made goes

// View slots of the current room: views 0..7, each with a camera (-1 for none; destroying a
// camera leaves its views without one), a visible flag and a port on the drawing surface.
int view_get_camera(int view);
void view_set_camera(int view, int camera);
bool view_get_visible(int view);
void view_set_visible(int view, bool visible);
real view_get_xport(int view);
real view_get_yport(int view);
real view_get_wport(int view);
real view_get_hport(int view);
void view_set_port(int view, real x, real y, real w, real h);
void view_set_xport(int view, real x);
void view_set_yport(int view, real y);
void view_set_wport(int view, real w);
void view_set_hport(int view, real h);
// The surface a view draws into instead of the screen; -1 (the start) for none.
int view_get_surface_id(int view);
void view_set_surface_id(int view, int surface);
bool view_enabled();
void view_set_enabled(bool enabled);
// Every view slot and the room bounds back to the start (views off); cameras are kept.
void views_reset();

}  // namespace gm
