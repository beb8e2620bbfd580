#pragma once
// Where things land on the window: the application surface and the GUI layer are each
// scaled uniformly to fit the window and centred (bars fill the rest), and the room reaches
// the application surface through view 0.

#include "runtime/platform/render_target.h"
#include "runtime/real.h"

namespace gm {

inline constexpr int gui_default_width = 1366;
inline constexpr int gui_default_height = 768;

void display_set_gui_size(real width, real height);
real display_get_gui_width();
real display_get_gui_height();
// The pointer in GUI coordinates (device 0 is the mouse).
real device_mouse_x_to_gui(int device);
real device_mouse_y_to_gui(int device);

struct PixelRect {
    double x = 0, y = 0, w = 0, h = 0;
};
// Content of the given size scaled uniformly to fit the output and centred in it.
PixelRect fit_rect(double content_w, double content_h, double out_w, double out_h);
// The window's drawable size in pixels, whatever the render target (the start size before
// there is a window).
void output_size(int& width, int& height);
PixelRect application_rect();
PixelRect gui_rect();
Affine gui_to_window();
// Room coordinates to application-surface pixels through view 0 (identity when views are
// off or view 0 is hidden). View 0's port fills the application surface, whatever size the
// game gives the port, so its camera always shows on the whole screen.
Affine room_to_application();
// The pointer's window pixels to application-surface pixels (undoing the bars).
void window_to_application(double wx, double wy, double& ax, double& ay);
// Application-surface pixels to the coordinates of view 0's port (the same pixels while
// the port is the surface's size), which the world maps through the camera.
void application_to_port(double ax, double ay, double& px, double& py);

// The pointer in window pixels, as the events report it.
void pointer_note_window(double x, double y);
double pointer_window_x();
double pointer_window_y();

void screen_layout_reset();

}  // namespace gm
