/*
 * Builds untextured coloured vertices for each shape and hands them to the rasteriser. Calls
 * without a colour argument fill in the draw colour and go on to their colour version, so the
 * geometry is worked out in one place. Points, lines and rectangles end as quads, while circles
 * and filled triangles go out as indexed triangles. The draw alpha is read while the vertices are
 * made, so it must be set before the call. Circles also share a table of turns and two buffers
 * that live between calls.
 */
#include "runtime/platform/draw_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "runtime/platform/draw_state.h"
#include "runtime/platform/raster.h"

namespace gm {

namespace {

SDL_Vertex vertex(double x, double y, int colour) {
    return {{static_cast<float>(x), static_cast<float>(y)},
            sdl_colour(colour, draw_get_alpha().value()), {0, 0}};
}

// The corners must be given in order round the outline, since c0 to c3 belong to them in that
// order and a crossed order would fold the shape.
void quad(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
          double y3, int c0, int c1, int c2, int c3) {
    SDL_Vertex q[4] = {vertex(x0, y0, c0), vertex(x1, y1, c1), vertex(x2, y2, c2),
                       vertex(x3, y3, c3)};
    raster_quad(nullptr, q);
}

// A band of the given width centred on the segment.
void thick_line(double x1, double y1, double x2, double y2, double width, int c1, int c2) {
    double dx = x2 - x1, dy = y2 - y1;
    double len = std::hypot(dx, dy);
    // A segment without length has no direction, and dividing by len would fail. It becomes an
    // upright square in the first colour: width 3 at (10, 10) covers 8.5 to 11.5 both ways.
    if (len == 0) {
        quad(x1 - width / 2, y1 - width / 2, x1 + width / 2, y1 - width / 2, x1 + width / 2,
             y1 + width / 2, x1 - width / 2, y1 + width / 2, c1, c1, c1, c1);
        return;
    }
    // This is the segment's normal, scaled to half the width. From (0, 0) to (10, 0) with width 4
    // it is (0, 2), so the band runs from y = -2 to y = 2.
    double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    quad(x1 + nx, y1 + ny, x2 + nx, y2 + ny, x2 - nx, y2 - ny, x1 - nx, y1 - ny, c1, c2, c2, c1);
}

constexpr int fewest_segments = 24, most_segments = 96;
// About one segment for each pixel of radius, within limits: radius 10 gives 24, 50 gives 50 and
// 500 gives 96. The upper limit also bounds the index into the table in circle_turns.
int circle_segments(double radius) { return std::clamp(static_cast<int>(radius), fewest_segments, most_segments); }

// The cosine and sine of each of n equal turns round a circle, worked out once for each n
// (soft lights cut a hundred circles a frame).
struct Turn {
    double cos, sin;
};
// The outer vector has one slot for each n up to most_segments and is not resized afterwards, so a
// returned reference stays good. An empty slot means that n has not been worked out yet; a larger
// n would index past the end.
const std::vector<Turn>& circle_turns(int n) {
    static std::vector<std::vector<Turn>> made(most_segments + 1);
    std::vector<Turn>& turns = made[static_cast<size_t>(n)];
    if (turns.empty())
        for (int i = 0; i < n; ++i) {
            const double t = 2 * std::numbers::pi * i / n;
            turns.push_back({std::cos(t), std::sin(t)});
        }
    return turns;
}

}  // namespace

// The draw alpha plays no part in a clear.
void draw_clear(int colour) { raster_clear(colour, 1.0); }

void draw_clear_alpha(int colour, real alpha) { raster_clear(colour, alpha.value()); }

void draw_point(real x, real y) { draw_point_colour(x, y, draw_get_colour()); }

void draw_point_colour(real x, real y, int colour) {
    // Rounding down picks the pixel that holds the point, also left of zero: 2.7 gives 2 and -0.5
    // gives -1.
    double px = std::floor(x.value()), py = std::floor(y.value());
    quad(px, py, px + 1, py, px + 1, py + 1, px, py + 1, colour, colour, colour, colour);
}

void draw_line(real x1, real y1, real x2, real y2) {
    draw_line_width_colour(x1, y1, x2, y2, 1, draw_get_colour(), draw_get_colour());
}

void draw_line_colour(real x1, real y1, real x2, real y2, int colour1, int colour2) {
    draw_line_width_colour(x1, y1, x2, y2, 1, colour1, colour2);
}

void draw_line_width(real x1, real y1, real x2, real y2, real width) {
    draw_line_width_colour(x1, y1, x2, y2, width, draw_get_colour(), draw_get_colour());
}

void draw_line_width_colour(real x1, real y1, real x2, real y2, real width, int colour1,
                            int colour2) {
    // A negative width counts as 0, which leaves a band without area.
    thick_line(x1.value(), y1.value(), x2.value(), y2.value(), std::max(width.value(), 0.0),
               colour1, colour2);
}

void draw_rectangle(real x1, real y1, real x2, real y2, bool outline) {
    int c = draw_get_colour();
    draw_rectangle_colour(x1, y1, x2, y2, c, c, c, c, outline);
}

void draw_rectangle_colour(real x1, real y1, real x2, real y2, int colour1, int colour2,
                           int colour3, int colour4, bool outline) {
    // The far edge of an inclusive pixel range is one further out, whichever corner is far.
    double ax = x1.value(), bx = x2.value(), ay = y1.value(), by = y2.value();
    (ax <= bx ? bx : ax) += 1;
    (ay <= by ? by : ay) += 1;
    // Given 3 to 7, bx becomes 8 and five pixels are covered; given 7 to 3, ax becomes 8 instead
    // and the same five are covered. Each colour stays with the corner the caller named.
    if (!outline) {
        quad(ax, ay, bx, ay, bx, by, ax, by, colour1, colour2, colour3, colour4);
        return;
    }
    // When the first corner is the far one, inward runs towards smaller coordinates, hence the
    // signs.
    double sx = ax <= bx ? 1 : -1, sy = ay <= by ? 1 : -1;   // one pixel inward
    // The strips are the top, bottom, left and right edges as named by the arguments, each
    // blending between the colours of the two corners it joins.
    quad(ax, ay, bx, ay, bx, ay + sy, ax, ay + sy, colour1, colour2, colour2, colour1);
    quad(ax, by - sy, bx, by - sy, bx, by, ax, by, colour4, colour3, colour3, colour4);
    quad(ax, ay, ax + sx, ay, ax + sx, by, ax, by, colour1, colour1, colour4, colour4);
    quad(bx - sx, ay, bx, ay, bx, by, bx - sx, by, colour2, colour2, colour3, colour3);
}

void draw_circle(real x, real y, real radius, bool outline) {
    draw_circle_colour(x, y, radius, draw_get_colour(), draw_get_colour(), outline);
}

void draw_circle_colour(real x, real y, real radius, int centre_colour, int edge_colour,
                        bool outline) {
    // A negative radius draws the same circle as its positive value.
    double cx = x.value(), cy = y.value(), r = std::abs(radius.value());
    int n = circle_segments(r);
    // Kept from one circle to the next: soft lights cut a hundred a frame.
    static std::vector<SDL_Vertex> v;
    static std::vector<int> idx;
    v.clear();
    idx.clear();
    const std::vector<Turn>& turns = circle_turns(n);
    const SDL_Color edge = sdl_colour(edge_colour, draw_get_alpha().value());   // one colour all round
    auto rim = [&](double rr, int i) {
        const Turn& t = turns[static_cast<size_t>(i)];
        return SDL_Vertex{{static_cast<float>(cx + rr * t.cos), static_cast<float>(cy + rr * t.sin)}, edge, {0, 0}};
    };
    if (outline) {
        for (int i = 0; i < n; ++i) {
            // Two rings half a pixel either side of the radius make a band one pixel wide.
            v.push_back(rim(r - 0.5, i));
            v.push_back(rim(r + 0.5, i));
            // Inner points have even indices and outer points odd ones. The modulo closes the
            // ring: with n = 24, the last step has a = 46 and b = 0.
            int a = 2 * i, b = 2 * ((i + 1) % n);
            idx.insert(idx.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    } else if (centre_colour == edge_colour) {
        // One colour: the rim alone, cut into narrow bands across the disc. A software
        // rasteriser walks each triangle's bounding box, and a fan's long spokes give boxes
        // many times the disc; the bands cover the very same pixels at a fraction of that.
        for (int i = 0; i < n; ++i) v.push_back(rim(r, i));
        // Zigzag from point 0 both ways round: (0, 1, n-1), (1, n-1, 2), (2, n-1, n-2), ...
        int lo = 1, hi = n - 1;
        idx.insert(idx.end(), {0, lo, hi});
        // lo and hi close in on each other from both sides, and each new triangle shares the edge
        // lo to hi with the one before. The loop stops when they are neighbours, after n - 2
        // triangles in all, 22 for n = 24. It relies on n being at least 3, which fewest_segments
        // ensures.
        for (bool forward = true; hi - lo > 1; forward = !forward) {
            if (forward) {
                idx.insert(idx.end(), {lo, hi, lo + 1});
                ++lo;
            } else {
                idx.insert(idx.end(), {lo, hi, hi - 1});
                --hi;
            }
        }
    } else {
        // The centre takes index 0, so rim point i sits at 1 + i. With n = 24 the last triangle is
        // (0, 24, 1), which closes the fan.
        v.push_back(vertex(cx, cy, centre_colour));
        for (int i = 0; i < n; ++i) {
            v.push_back(rim(r, i));
            idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
        }
    }
    raster_triangles(nullptr, v, idx);
}

void draw_triangle(real x1, real y1, real x2, real y2, real x3, real y3, bool outline) {
    int c = draw_get_colour();
    draw_triangle_colour(x1, y1, x2, y2, x3, y3, c, c, c, outline);
}

void draw_triangle_colour(real x1, real y1, real x2, real y2, real x3, real y3, int colour1,
                          int colour2, int colour3, bool outline) {
    // The outline is three one-pixel lines centred on the edges, so it reaches half a pixel
    // outside the filled shape.
    if (outline) {
        draw_line_colour(x1, y1, x2, y2, colour1, colour2);
        draw_line_colour(x2, y2, x3, y3, colour2, colour3);
        draw_line_colour(x3, y3, x1, y1, colour3, colour1);
        return;
    }
    // Unlike a rectangle's, these corners are exact coordinates, with no pixel added on the far
    // side.
    SDL_Vertex v[3] = {vertex(x1.value(), y1.value(), colour1),
                       vertex(x2.value(), y2.value(), colour2),
                       vertex(x3.value(), y3.value(), colour3)};
    static constexpr int idx[3] = {0, 1, 2};
    raster_triangles(nullptr, v, idx);
}

void draw_rectangle_color(real x1, real y1, real x2, real y2, int colour1, int colour2,
                          int colour3, int colour4, bool outline) {
    draw_rectangle_colour(x1, y1, x2, y2, colour1, colour2, colour3, colour4, outline);
}

void draw_circle_color(real x, real y, real radius, int centre_colour, int edge_colour,
                       bool outline) {
    draw_circle_colour(x, y, radius, centre_colour, edge_colour, outline);
}

}  // namespace gm
