#pragma once
// Cameras and views as state: a camera is a view rectangle in room coordinates with an
// optional follow target; view ports map view 0 onto the application surface. Drawing
// through them lives in the platform layer.

#include "runtime/real.h"

namespace gm {

inline constexpr int view_count = 8;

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
// the view, moving at most the view speed per axis (-1 jumps at once).
void camera_follow(int camera, real tx, real ty);

// View slots of the current room.
int view_get_camera(int view);
void view_set_camera(int view, int camera);
bool view_get_visible(int view);
void view_set_visible(int view, bool visible);
real view_get_xport(int view);
real view_get_yport(int view);
real view_get_wport(int view);
real view_get_hport(int view);
void view_set_port(int view, real x, real y, real w, real h);
bool view_enabled();
void view_set_enabled(bool enabled);

}  // namespace gm
