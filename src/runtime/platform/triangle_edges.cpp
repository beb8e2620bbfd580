/*
 * Measures a triangle in fixed point so that a caller can walk its filled pixels row by row. set()
 * clips the pixel bounds, gives three edge functions their values at the first pixel's centre, and
 * derives where each one crosses that row. From then on span() reads the current row and
 * next_row() moves down one by additions alone. keep_rows() jumps to a later first row, and
 * because it counts from the top of the rectangle it must come before any next_row().
 */
#include "runtime/platform/triangle_edges.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gm {

namespace {

// Edges on the top or the left own the pixels whose centres lie on them.
bool top_left(Point a, Point b, bool clockwise) {
    // With y growing downwards, a clockwise triangle runs rightwards along its top edge and
    // upwards along its left one; the other winding reverses both.
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

}  // namespace

int64_t cross(Point a, Point b, int64_t cx, int64_t cy) {
    return int64_t(b.x - a.x) * (cy - a.y) - int64_t(b.y - a.y) * (cx - a.x);
}

SDL_Rect corner_bounds(const Point (&d)[3]) {
    const int x0 = std::min({d[0].x, d[1].x, d[2].x}), x1 = std::max({d[0].x, d[1].x, d[2].x});
    const int y0 = std::min({d[0].y, d[1].y, d[2].y}), y1 = std::max({d[0].y, d[1].y, d[2].y});
    // The far column and row are left out because a pixel's centre lies half a pixel past its
    // number, beyond the greatest corner.
    return {x0 >> fraction_bits, y0 >> fraction_bits, (x1 - x0) >> fraction_bits, (y1 - y0) >> fraction_bits};
}

SDL_Rect clipped(SDL_Rect r, int left, int top, int width, int height) {
    const int x0 = std::max(r.x, left), y0 = std::max(r.y, top);
    const int x1 = std::min(r.x + r.w, left + width), y1 = std::min(r.y + r.h, top + height);
    // Rectangles that don't meet give a size of zero, not a negative one.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect vertex_bounds(std::span<const SDL_Vertex> vertices, int w, int h) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const SDL_Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    int l = std::max(0, static_cast<int>(std::floor(x0)));
    int t = std::max(0, static_cast<int>(std::floor(y0)));
    int r = std::min(w, static_cast<int>(std::ceil(x1)) + 1);
    int b = std::min(h, static_cast<int>(std::ceil(y1)) + 1);
    return {l, t, std::max(0, r - l), std::max(0, b - t)};
}

bool TriangleEdges::set(const Point (&d)[3], int left, int top, int width, int height) {
    area = cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return false;
    rect = clipped(corner_bounds(d), left, top, width, height);
    if (rect.w <= 0 || rect.h <= 0) return false;
    const bool clockwise = area > 0;
    area = std::llabs(area);
    // The sign makes all three functions grow towards the inside for either winding, so one test,
    // w + bias >= 0, serves both.
    const int sign = clockwise ? 1 : -1;
    const int64_t sx[3] = {sign * (int64_t(d[1].y - d[2].y) << fraction_bits),
                           sign * (int64_t(d[2].y - d[0].y) << fraction_bits),
                           sign * (int64_t(d[0].y - d[1].y) << fraction_bits)};
    const int64_t sy[3] = {sign * (int64_t(d[2].x - d[1].x) << fraction_bits),
                           sign * (int64_t(d[0].x - d[2].x) << fraction_bits),
                           sign * (int64_t(d[1].x - d[0].x) << fraction_bits)};
    const int64_t px = (int64_t(rect.x) << fraction_bits) + (1 << fraction_bits) / 2;
    const int64_t py = (int64_t(rect.y) << fraction_bits) + (1 << fraction_bits) / 2;
    const int64_t r[3] = {sign * cross(d[1], d[2], px, py), sign * cross(d[2], d[0], px, py),
                          sign * cross(d[0], d[1], px, py)};
    // Edge values are integers, so a bias of -1 turns "at least zero" into "above zero" and leaves
    // a centre on that edge to the neighbouring triangle.
    const int64_t b[3] = {top_left(d[1], d[2], clockwise) ? 0 : -1, top_left(d[2], d[0], clockwise) ? 0 : -1,
                          top_left(d[0], d[1], clockwise) ? 0 : -1};
    for (int k = 0; k < 3; ++k) {
        step_x[k] = sx[k];
        step_y[k] = sy[k];
        row[k] = r[k];
        bias[k] = b[k];
        // A rising edge takes pixels from ceil(-(w + bias) / step), a falling one up to
        // floor((w + bias) / -step): floors of a numerator that moves by the same amount a row.
        const int64_t step = sx[k];
        if (step == 0) continue;
        const int64_t d = std::llabs(step);
        // With step 4, w = -6 and bias 0, n is 9 and the quotient 2: pixel 1 still has w = -2,
        // pixel 2 has w = 2.
        const int64_t n = step > 0 ? -(r[k] + b[k]) + step - 1 : r[k] + b[k];
        const Quotient at = floor_div(n, d), by = floor_div(step > 0 ? -sy[k] : sy[k], d);
        cut[k] = {at.q, at.r, d};
        cut_step[k] = {by.q, by.r, d};
    }
    return true;
}

bool TriangleEdges::keep_rows(int first, int end) {
    const int top = std::max(rect.y, first), bottom = std::min(rect.y + rect.h, end);
    if (top >= bottom || rect.w <= 0) return false;
    const int64_t down = top - rect.y;
    for (int k = 0; k < 3; ++k) {
        row[k] += down * step_y[k];
        // Remainders add up over the skipped rows and may pass the divisor several times, so the
        // whole carry goes into the quotient.
        const int64_t r = cut[k].r + down * cut_step[k].r;
        cut[k].q += down * cut_step[k].q + r / cut[k].d;
        cut[k].r = r % cut[k].d;
    }
    rect.y = top;
    rect.h = bottom - top;
    return true;
}

}  // namespace gm
