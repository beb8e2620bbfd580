/*
 * Draws a path or a motion-planning grid by reading its geometry through the path and grid
 * accessors and passing it on as plain lines and rectangles. An unknown id is reported on the
 * console and draws nothing.
 */
#include "runtime/platform/draw_path.h"
#include "runtime/console.h"

#include <algorithm>
#include <cstdio>

#include "runtime/mp_grid.h"
#include "runtime/path.h"
#include "runtime/platform/colour.h"
#include "runtime/platform/draw_shapes.h"

namespace gm {

namespace {
// A path 100 pixels long becomes 25 segments; past 8000 pixels the cap holds and the segments grow
// longer instead.
constexpr double pixels_per_sample = 4;
constexpr int max_samples = 2000;
}  // namespace

void draw_path(int path, real x, real y, bool absolute) {
    if (!path_exists(path)) {
        console_printf("draw_path: path %d does not exist\n", path);
        return;
    }
    if (path_get_number(path) < 2) return;
    // The offset carries point 0 to (x, y); each sample is shifted by it, so the path itself is
    // not changed.
    double dx = absolute ? 0 : x.value() - path_get_point_x(path, 0).value();
    double dy = absolute ? 0 : y.value() - path_get_point_y(path, 0).value();
    // Sampling along the length serves straight and smooth paths alike.
    int samples = std::clamp(static_cast<int>(path_get_length(path).value() / pixels_per_sample),
                             1, max_samples);
    double px = path_get_x(path, 0).value() + dx, py = path_get_y(path, 0).value() + dy;
    for (int i = 1; i <= samples; ++i) {
        real pos = static_cast<double>(i) / samples;
        double nx = path_get_x(path, pos).value() + dx, ny = path_get_y(path, pos).value() + dy;
        draw_line(px, py, nx, ny);
        px = nx;
        py = ny;
    }
}

void mp_grid_draw(int grid) {
    if (!mp_grid_exists(grid)) {
        console_printf("mp_grid_draw: grid %d does not exist\n", grid);
        return;
    }
    double left = mp_grid_get_left(grid).value(), top = mp_grid_get_top(grid).value();
    double cw = mp_grid_get_cellwidth(grid).value(), ch = mp_grid_get_cellheight(grid).value();
    for (int v = 0; v < mp_grid_get_vcells(grid); ++v) {
        for (int h = 0; h < mp_grid_get_hcells(grid); ++h) {
            // A negative cell value marks a blocked cell.
            int colour = mp_grid_get_cell(grid, h, v) < 0 ? c_red : c_lime;
            double x0 = left + h * cw, y0 = top + v * ch;
            // Rectangle corners are inclusive pixels, so the minus one keeps neighbours from
            // overlapping: a cell 16 wide at 0 covers 0 to 15.
            draw_rectangle_colour(x0, y0, x0 + cw - 1, y0 + ch - 1, colour, colour, colour, colour,
                                  false);
        }
    }
}

}  // namespace gm
