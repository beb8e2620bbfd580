#pragma once
// A small RGBA image that the asset code paints pixel art into before handing it to the
// platform. Colours are packed 0xRRGGBBAA; anything drawn outside the image is clipped.

#include <cstdint>
#include <vector>

namespace assets {

using rgba = uint32_t;

constexpr rgba rgb(int r, int g, int b, int a = 255) {
    return (static_cast<rgba>(r & 255) << 24) | (static_cast<rgba>(g & 255) << 16) |
           (static_cast<rgba>(b & 255) << 8) | static_cast<rgba>(a & 255);
}
inline constexpr rgba transparent = 0;

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const rgba* data() const { return pixels_.data(); }
    rgba at(int x, int y) const;

    void clear(rgba colour);
    void pixel(int x, int y, rgba colour);
    // Rectangles take their corners inclusive and in any order.
    void fill_rect(int x1, int y1, int x2, int y2, rgba colour);
    void outline_rect(int x1, int y1, int x2, int y2, rgba colour, int thickness = 1);
    void fill_circle(double cx, double cy, double radius, rgba colour);
    void outline_circle(double cx, double cy, double radius, rgba colour, double thickness = 1);
    void line(double x1, double y1, double x2, double y2, rgba colour, double thickness = 1);
    void fill_triangle(double x1, double y1, double x2, double y2, double x3, double y3,
                       rgba colour);
    // A dark one-pixel edge around every opaque area, so shapes read on any floor.
    void outline_opaque(rgba colour);

private:
    int width_, height_;
    std::vector<rgba> pixels_;
};

// colour with every channel scaled by factor (alpha kept): shades of one palette colour.
rgba shade(rgba colour, double factor);

}  // namespace assets
