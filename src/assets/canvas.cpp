/*
 * Rasterises simple shapes into a row-by-row pixel array. Shapes end up in pixel(), which drops
 * coordinates outside the image, so callers may draw past the edges. Writes replace the old colour
 * and never blend, so later shapes cover earlier ones and painting with transparent erases.
 * outline_opaque works on what is already painted and so belongs after the shapes.
 */
#include "assets/canvas.h"

#include <algorithm>
#include <cmath>

namespace assets {

// Sizes below 1 become 1, so the pixel array is never empty. pixels_ is sized from the clamped
// members, which are declared, and so initialised, before it.
Canvas::Canvas(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), transparent) {}

rgba Canvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return transparent;
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Canvas::clear(rgba colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

void Canvas::pixel(int x, int y, rgba colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = colour;
}

void Canvas::fill_rect(int x1, int y1, int x2, int y2, rgba colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // The loop bounds are clipped as well, so a rectangle far larger than the image costs only its
    // visible part.
    for (int y = std::max(0, y1); y <= std::min(height_ - 1, y2); ++y)
        for (int x = std::max(0, x1); x <= std::min(width_ - 1, x2); ++x) pixel(x, y, colour);
}

void Canvas::outline_rect(int x1, int y1, int x2, int y2, rgba colour, int thickness) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Each pass paints a ring one pixel further in: corners 2 and 29 with thickness 4 cover 2 to 5
    // and 26 to 29 on each axis.
    for (int t = 0; t < thickness; ++t) {
        fill_rect(x1 + t, y1 + t, x2 - t, y1 + t, colour);
        fill_rect(x1 + t, y2 - t, x2 - t, y2 - t, colour);
        fill_rect(x1 + t, y1 + t, x1 + t, y2 - t, colour);
        fill_rect(x2 - t, y1 + t, x2 - t, y2 - t, colour);
    }
}

void Canvas::fill_circle(double cx, double cy, double radius, rgba colour) {
    for (int y = static_cast<int>(std::floor(cy - radius)); y <= static_cast<int>(std::ceil(cy + radius)); ++y)
        for (int x = static_cast<int>(std::floor(cx - radius)); x <= static_cast<int>(std::ceil(cx + radius)); ++x) {
            // A pixel counts when its centre lies within the radius. With cx 15.5 and radius 8,
            // the middle row covers pixels 7 to 23, 17 in all.
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= radius * radius) pixel(x, y, colour);
        }
}

void Canvas::outline_circle(double cx, double cy, double radius, rgba colour, double thickness) {
    // Without the clamp, radius 3 and thickness 5 would give -2, whose square would still cut a
    // hole; at 0 the ring becomes a full disc.
    double inner = std::max(0.0, radius - thickness);
    for (int y = static_cast<int>(std::floor(cy - radius)); y <= static_cast<int>(std::ceil(cy + radius)); ++y)
        for (int x = static_cast<int>(std::floor(cx - radius)); x <= static_cast<int>(std::ceil(cx + radius)); ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d2 = dx * dx + dy * dy;
            if (d2 <= radius * radius && d2 >= inner * inner) pixel(x, y, colour);
        }
}

void Canvas::line(double x1, double y1, double x2, double y2, rgba colour, double thickness) {
    double len = std::hypot(x2 - x1, y2 - y1);
    // Two samples per pixel of length leave no gaps, and the minimum of 1 keeps a zero-length line
    // from dividing by zero below.
    int steps = std::max(1, static_cast<int>(std::ceil(len * 2)));
    for (int i = 0; i <= steps; ++i) {
        double t = static_cast<double>(i) / steps;
        double px = x1 + (x2 - x1) * t, py = y1 + (y2 - y1) * t;
        // Thin lines set single pixels; thicker ones stamp overlapping discs, which rounds their
        // ends.
        if (thickness <= 1)
            pixel(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)), colour);
        else
            fill_circle(px, py, thickness / 2, colour);
    }
}

void Canvas::fill_triangle(double x1, double y1, double x2, double y2, double x3, double y3,
                           rgba colour) {
    int minx = static_cast<int>(std::floor(std::min({x1, x2, x3})));
    int maxx = static_cast<int>(std::ceil(std::max({x1, x2, x3})));
    int miny = static_cast<int>(std::floor(std::min({y1, y2, y3})));
    int maxy = static_cast<int>(std::ceil(std::max({y1, y2, y3})));
    auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    for (int y = miny; y <= maxy; ++y)
        for (int x = minx; x <= maxx; ++x) {
            double px = x + 0.5, py = y + 0.5;
            double e1 = edge(x1, y1, x2, y2, px, py), e2 = edge(x2, y2, x3, y3, px, py),
                   e3 = edge(x3, y3, x1, y1, px, py);
            // A centre is inside when the three edge values do not mix signs, so corners may come
            // in either turning order. For (0,0), (4,0), (0,4), pixel (0,0) gives 2, 12, 2 and is
            // painted, while pixel (3,3) gives 14, -12, 14 and is not.
            bool neg = e1 < 0 || e2 < 0 || e3 < 0, pos = e1 > 0 || e2 > 0 || e3 > 0;
            if (!(neg && pos)) pixel(x, y, colour);
        }
}

void Canvas::outline_opaque(rgba colour) {
    // Tests read this copy; otherwise each new edge pixel would count as opaque and the outline
    // would spread across the image.
    std::vector<rgba> before = pixels_;
    auto opaque = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
        return (before[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] & 255) != 0;
    };
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (!opaque(x, y) && (opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1)))
                pixel(x, y, colour);
}

rgba shade(rgba colour, double factor) {
    auto ch = [&](int shift) {
        int v = static_cast<int>(((colour >> shift) & 255) * factor + 0.5);
        // rgb() keeps only the low 8 bits, so without the clamp 200 * 1.4 = 280 would wrap to 24
        // instead of stopping at 255.
        return std::clamp(v, 0, 255);
    };
    return rgb(ch(24), ch(16), ch(8), static_cast<int>(colour & 255));
}

}  // namespace assets
