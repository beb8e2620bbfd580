/*
 * Registers the six pick-up sprites and paints them from simple shapes, later ones covering
 * earlier ones. The pistol and RPG painters use the frame number to place a moving glint; the
 * others ignore it and have a single frame. One thrower painter serves two weapons that differ
 * only in colours. Sizes and origins are left to SpriteShape's defaults, so the coordinates assume
 * a 32 by 32 canvas.
 */
#include "assets/weapon_sprites.h"

#include "assets/palette.h"
#include "assets/sprite_index.h"
#include "assets/sprite_maker.h"

namespace assets {

namespace {

using namespace palette;

constexpr gm::MaskRect tile_mask{0, 0, 31, 31};
// Serves both as the frame count at registration and, less one, as the divisor in glint, so it
// must be at least 2.
constexpr int glint_frames = 5;

void glint(Canvas& c, int frame, int from_x, int to_x, int y) {
    // Multiplying before dividing keeps the steps in integer arithmetic: for the pistol, 8 to 23,
    // the frames give 8, 11, 15, 19 and 23. The last frame lands exactly on to_x.
    const int x = from_x + (to_x - from_x) * frame / (glint_frames - 1);
    c.fill_rect(x, y, x + 2, y, white);
}

void paint_pistol(Canvas& c, int frame) {
    const rgba steel = shade(metal, 0.75);
    c.fill_rect(6, 10, 26, 15, steel);            // slide
    c.fill_rect(6, 10, 26, 10, metal);
    c.fill_rect(7, 16, 13, 25, shade(wood, 0.8)); // grip
    c.fill_rect(14, 16, 17, 19, steel);           // trigger guard
    glint(c, frame, 8, 23, 12);
    c.outline_opaque(ink);
}

void paint_rpg(Canvas& c, int frame) {
    const rgba tube = shade(green, 0.55);
    c.fill_rect(2, 12, 24, 18, tube);             // launch tube
    c.fill_rect(2, 12, 24, 12, shade(green, 0.8));
    c.fill_triangle(24, 10, 24, 20, 30, 15, red); // warhead
    c.fill_rect(9, 19, 12, 25, shade(wood, 0.8)); // grip
    c.fill_rect(15, 8, 18, 11, ink);              // sight
    glint(c, frame, 4, 20, 14);
    c.outline_opaque(ink);
}

void paint_thrower(Canvas& c, rgba tank, rgba flame) {
    c.fill_rect(4, 9, 12, 24, tank);              // fuel tank
    c.fill_rect(5, 10, 6, 22, shade(tank, 1.3));
    c.fill_rect(12, 14, 25, 18, shade(metal, 0.7));
    c.fill_triangle(25, 12, 25, 20, 31, 16, flame);
    c.fill_circle(29, 16, 2, white);
    c.outline_opaque(ink);
}

void paint_timedbomb(Canvas& c) {
    c.fill_rect(5, 10, 26, 25, shade(red, 0.6));  // charges
    c.fill_rect(5, 14, 26, 15, ink);
    c.fill_rect(5, 20, 26, 21, ink);
    c.fill_rect(10, 6, 21, 12, ink);              // timer
    c.fill_rect(11, 7, 20, 11, shade(green, 1.2));
    c.fill_rect(12, 8, 13, 10, ink);
    c.fill_rect(17, 8, 18, 10, ink);
    c.outline_opaque(ink);
}

void paint_chucker(Canvas& c) {
    c.fill_circle(16, 18, 9, shade(green, 0.6));  // grenade body
    // Four grooves, at y = 12, 16, 20 and 24, which need the body painted first.
    for (int y = 12; y <= 24; y += 4) c.fill_rect(8, y, 24, y, shade(green, 0.4));
    c.fill_rect(13, 6, 19, 9, metal);             // fuse head
    c.line(19, 7, 25, 11, metal, 1.5);            // lever
    c.outline_circle(23, 5, 2.5, metal, 1);       // pin ring
    c.outline_opaque(ink);
}

}  // namespace

void register_weapon_sprites() {
    make_sprite(spr::spr_pickup_pistol, {.name = "spr_pickup_pistol", .frames = glint_frames, .mask = tile_mask}, paint_pistol);
    make_sprite(spr::spr_pickup_rpg, {.name = "spr_pickup_rpg", .frames = glint_frames, .mask = tile_mask}, paint_rpg);
    // The painters from here on take no frame, so lambdas fit them to the signature make_sprite
    // expects and supply the throwers' colours.
    make_sprite(spr::spr_pickup_flamethrower, {.name = "spr_pickup_flamethrower", .mask = tile_mask},
                [](Canvas& c, int) { paint_thrower(c, red, fire); });
    make_sprite(spr::spr_pickup_frostthrower, {.name = "spr_pickup_frostthrower", .mask = tile_mask},
                [](Canvas& c, int) { paint_thrower(c, blue, frost); });
    make_sprite(spr::spr_pickup_timedbomb, {.name = "spr_pickup_timedbomb", .mask = tile_mask},
                [](Canvas& c, int) { paint_timedbomb(c); });
    make_sprite(spr::spr_pickup_chucker, {.name = "spr_pickup_chucker", .mask = tile_mask},
                [](Canvas& c, int) { paint_chucker(c); });
}

}  // namespace assets
