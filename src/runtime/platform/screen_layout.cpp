/*
 * Works out where the application surface and the GUI layer land on the window, and takes pointer
 * positions back the other way. Rectangles and maps are computed afresh on each call from the
 * current window, surface and camera sizes, so a resize needs no call here. The state kept is the
 * GUI size and the last pointer position noted, in window pixels, which the GUI mouse getters send
 * through the inverse of gui_to_window.
 */
#include "runtime/platform/screen_layout.h"
#include "runtime/console.h"

#include <algorithm>
#include <cstdio>

#include "runtime/camera.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/surface.h"
#include "runtime/platform/window.h"

namespace gm {

namespace {
double gui_width = gui_default_width;
double gui_height = gui_default_height;
double pointer_x = 0;
double pointer_y = 0;

// Solves the map for x and y. With scale 2 and tx 10 the determinant is 4, ia is 0.5 and the new
// tx is -5, so 30 goes back to 10. A map that flattens the plane has no inverse and gives the
// identity.
Affine inverse(const Affine& m) {
    double det = m.a * m.d - m.b * m.c;
    if (det == 0) return {};
    double ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
    return {ia, ib, ic, id, -(ia * m.tx + ic * m.ty), -(ib * m.tx + id * m.ty)};
}
}  // namespace

void display_set_gui_size(real width, real height) {
    // gui_to_window divides by these sizes, so a zero or negative one is refused and the old size
    // stays.
    if (width.value() <= 0 || height.value() <= 0) {
        console_printf("display_set_gui_size: size %g x %g is not allowed\n", width.value(),
                    height.value());
        return;
    }
    gui_width = width.value();
    gui_height = height.value();
}

real display_get_gui_width() { return gui_width; }
real display_get_gui_height() { return gui_height; }

real device_mouse_x_to_gui(int /*device*/) {
    float gx, gy;
    inverse(gui_to_window()).apply(pointer_x, pointer_y, gx, gy);
    return gx;
}

real device_mouse_y_to_gui(int /*device*/) {
    float gx, gy;
    // Over a bar the result lies outside the GUI: with a bar 50 pixels high and scale 1, a pointer
    // at y 20 gives -30.
    inverse(gui_to_window()).apply(pointer_x, pointer_y, gx, gy);
    return gy;
}

PixelRect fit_rect(double content_w, double content_h, double out_w, double out_h) {
    if (content_w <= 0 || content_h <= 0) return {0, 0, out_w, out_h};
    // The smaller ratio lets both sides fit: 400 x 300 in 1000 x 600 has ratios 2.5 and 2, so it
    // becomes 800 x 600 at x 100, y 0.
    double s = std::min(out_w / content_w, out_h / content_h);
    double w = content_w * s, h = content_h * s;
    return {(out_w - w) / 2, (out_h - h) / 2, w, h};
}

void output_size(int& width, int& height) {
    // The window's own drawable size: the renderer would report the size of whatever texture
    // is its target at that moment, and the application surface often is.
    width = height = 0;
    if (SDL_Window* window = sdl_context().window) SDL_GetWindowSizeInPixels(window, &width, &height);
    if (width <= 0 || height <= 0) {
        width = window_get_width();
        height = window_get_height();
    }
}

PixelRect application_rect() {
    int w, h;
    output_size(w, h);
    return fit_rect(surface_get_width(application_surface),
                    surface_get_height(application_surface), w, h);
}

PixelRect gui_rect() {
    int w, h;
    output_size(w, h);
    return fit_rect(gui_width, gui_height, w, h);
}

Affine gui_to_window() {
    PixelRect r = gui_rect();
    // The scale comes first, so the offset of the bars stays in window pixels.
    return Affine::translate(r.x, r.y).after(Affine::scale(r.w / gui_width, r.h / gui_height));
}

Affine room_to_application() {
    if (!view_enabled() || !view_get_visible(0)) return {};
    int camera = view_get_camera(0);
    if (!camera_exists(camera)) return {};
    double vx = camera_get_view_x(camera).value(), vy = camera_get_view_y(camera).value();
    double vw = camera_get_view_width(camera).value();
    double vh = camera_get_view_height(camera).value();
    double pw = view_get_wport(0).value(), ph = view_get_hport(0).value();
    // The port's size only decides whether there is a map; the scale below divides by the view's
    // size.
    if (vw == 0 || vh == 0 || pw <= 0 || ph <= 0) return {};
    double sw = surface_get_width(application_surface), sh = surface_get_height(application_surface);
    // The camera turns about the view's centre, so the room turns the other way.
    return Affine::translate(sw / 2, sh / 2)
        .after(Affine::scale(sw / vw, sh / vh))
        .after(Affine::rotate(-camera_get_view_angle(camera).value()))
        .after(Affine::translate(-(vx + vw / 2), -(vy + vh / 2)));
}

void window_to_application(double wx, double wy, double& ax, double& ay) {
    PixelRect r = application_rect();
    ax = r.w > 0 ? (wx - r.x) * surface_get_width(application_surface) / r.w : wx;
    ay = r.h > 0 ? (wy - r.y) * surface_get_height(application_surface) / r.h : wy;
}

void application_to_port(double ax, double ay, double& px, double& py) {
    // Set first, so that the early returns leave the point unchanged.
    px = ax;
    py = ay;
    if (!view_enabled() || !view_get_visible(0)) return;
    double pw = view_get_wport(0).value(), ph = view_get_hport(0).value();
    double sw = surface_get_width(application_surface), sh = surface_get_height(application_surface);
    if (pw <= 0 || ph <= 0 || sw <= 0 || sh <= 0) return;
    px = view_get_xport(0).value() + ax * pw / sw;
    py = view_get_yport(0).value() + ay * ph / sh;
}

void pointer_note_window(double x, double y) {
    pointer_x = x;
    pointer_y = y;
}
double pointer_window_x() { return pointer_x; }
double pointer_window_y() { return pointer_y; }

void screen_layout_reset() {
    gui_width = gui_default_width;
    gui_height = gui_default_height;
    pointer_x = pointer_y = 0;
}

}  // namespace gm
