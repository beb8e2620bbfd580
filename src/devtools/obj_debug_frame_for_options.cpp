/*
 * Draws a red panel whose left edge eases toward a target. create() sets the start and target,
 * step() advances the phase slide_now and calls ease() after each change, and draw() places the
 * panel at slide_from. Since ease() works on the edge's present position, the motion depends on
 * how often it is called as well as on the phase.
 */
#include "devtools/obj_debug_frame_for_options.h"

#include <algorithm>
#include <cmath>

#include "runtime/objects.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/window.h"
#include "startup/object_indices.h"

namespace {

constexpr double pi = 3.14159265358979;
constexpr int vk_f11 = 122;
constexpr int red = 255;
constexpr gm::real panel_top = 200;
constexpr gm::real border_width = 5;
constexpr gm::real slide_rate = 0.02;

}  // namespace

void obj_debug_frame_for_options::create() {
    slide_from = gm::display_get_height();
    slide_to = gm::window_get_y();
    slide_now = 0;
    slide_delta = slide_rate;
    box_width = 200;
    box_height = 200;
    ease();
}

// Each application moves the edge the fraction sin(slide_now * pi / 2) of what is left.
void obj_debug_frame_for_options::ease() {
    // With the edge at 1080 and the target at 100, a phase of 0.02 gives a fraction of about 0.031
    // and moves the edge to about 1049. At phase 0 nothing moves; at phase 1 the edge lands on the
    // target.
    slide_from = slide_from + std::sin(slide_now.v * pi / 2) * (slide_to - slide_from);
}

void obj_debug_frame_for_options::step() {
    slide_now = std::min((slide_now + slide_rate).v, 1.0);
    ease();
    if (slide_delta > 0) {
        // While sliding in, the phase advances twice a step, 0.04 in all, with an easing after
        // each half. The cap at 1 keeps the sine from falling again.
        if (slide_now < 1) {
            slide_now = std::min((slide_now + slide_delta).v, 1.0);
            ease();
        }
    } else {
        slide_now = slide_now + slide_delta;
        ease();
        if (slide_now < -1) instance_destroy();
    }
}

void obj_debug_frame_for_options::draw() {
    col1 = col2 = col3 = col4 = red;
    const gm::real x = slide_from, y = panel_top, w = box_width, h = box_height;
    gm::draw_line_width(x, y, x + w, y, border_width);
    gm::draw_line_width(x, y, x, y + h, border_width);
    gm::draw_line_width(x + w, y, x + w, y + h, border_width);
    gm::draw_line_width(x, y + h, x + w, y + h, border_width);
    gm::draw_rectangle_color(x, y, x + w, y + h, col1, col2, col3, col4, false);
}

void obj_debug_frame_for_options::key_pressed(int vk) {
    if (vk != vk_f11 || !(slide_delta > 0)) return;
    slide_to = gm::window_get_y();
    slide_delta = -std::fabs(slide_delta.v);
    slide_now = 1;
}

void define_obj_debug_frame_for_options() {
    gm::define_object<obj_debug_frame_for_options>(
        {.index = obj_index::obj_debug_frame_for_options, .name = "obj_debug_frame_for_options"});
}
