#include "assets/light_sprites.h"

#include <cmath>

#include "assets/sprite_index.h"
#include "assets/sprite_maker.h"

namespace assets {

namespace {

constexpr rgba light = rgb(255, 255, 255);
constexpr double pi = 3.14159265358979323846;

// The flashlight: a cone from its origin at the left middle, opening 40 degrees to the right.
// Only opaque pixels take darkness away, so the shape is solid white.
constexpr int cone_length = 360, cone_height = 264;
void paint_cone(Canvas& c) {
    const double half_angle = 20 * pi / 180;
    const double oy = cone_height / 2.0;
    // Both tests are settled by plain arithmetic away from the cone's edges: centres are
    // half-pixels, so their squared distance is exact and never equals the length squared,
    // and the slope only needs the angle itself within a hair of the edge.
    const double slope = std::tan(half_angle);
    for (int y = 0; y < cone_height; ++y)
        for (int x = 0; x < cone_length; ++x) {
            const double dx = x + 0.5, dy = y + 0.5 - oy;
            if (dx * dx + dy * dy > double(cone_length) * cone_length) continue;
            const double rise = std::fabs(dy), edge = dx * slope;
            const bool inside = rise < edge * (1 - 1e-9)   ? true
                                : rise > edge * (1 + 1e-9) ? false
                                                           : std::fabs(std::atan2(dy, dx)) <= half_angle;
            if (inside) c.pixel(x, y, light);
        }
}

constexpr int round_size = 192;

}  // namespace

void register_light_sprites() {
    make_sprite(spr::spr_light_cone,
                {.name = "spr_light_cone", .width = cone_length, .height = cone_height, .xorigin = 0,
                 .yorigin = cone_height / 2.0, .mask = {}},
                [](Canvas& c, int) { paint_cone(c); });
    make_sprite(spr::spr_light_round,
                {.name = "spr_light_round", .width = round_size, .height = round_size,
                 .xorigin = round_size / 2.0, .yorigin = round_size / 2.0, .mask = {}},
                [](Canvas& c, int) { c.fill_circle(round_size / 2.0, round_size / 2.0, round_size / 2.0, light); });
}

}  // namespace assets
