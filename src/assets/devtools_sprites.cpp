/*
 * Paints the marker sprites from shared painters, so markers of one kind differ only in colour or
 * inner shape. Each lambda passed to make_sprite ignores its frame number, and the coordinates
 * assume a 32-pixel image.
 */
#include "assets/devtools_sprites.h"

#include "assets/palette.h"
#include "assets/sprite_index.h"
#include "assets/sprite_maker.h"

namespace assets {

namespace {

using namespace palette;

constexpr gm::MaskRect whole_image{};

// A corner bracket with a letter-like bar, so room and corridor corners tell apart at a glance.
void paint_corner(Canvas& c, rgba colour, bool room) {
    c.fill_rect(0, 0, 31, 5, colour);
    c.fill_rect(0, 0, 5, 31, colour);
    // A room gets a 12-pixel square, a corridor a bar 18 wide and 6 high.
    if (room) c.fill_rect(10, 10, 21, 21, colour);
    else c.fill_rect(10, 13, 27, 18, colour);
    c.outline_opaque(ink);
}

void paint_box(Canvas& c, rgba colour) {
    c.outline_rect(2, 2, 29, 29, colour, 4);
    // The cross runs from 6 to 25 because the 4-pixel frame already fills 2 to 5 and 26 to 29.
    c.line(6, 6, 25, 25, colour, 3);
    c.line(25, 6, 6, 25, colour, 3);
}

}  // namespace

void register_devtools_sprites() {
    make_sprite(spr::spr_room_marker, {.name = "spr_room_marker", .mask = whole_image}, [](Canvas& c, int) { paint_corner(c, green, true); });
    make_sprite(spr::spr_corridor_marker, {.name = "spr_corridor_marker", .mask = whole_image}, [](Canvas& c, int) { paint_corner(c, blue, false); });
    make_sprite(spr::spr_bad_box, {.name = "spr_bad_box", .mask = whole_image}, [](Canvas& c, int) { paint_box(c, red); });
    make_sprite(spr::spr_good_box, {.name = "spr_good_box", .mask = whole_image}, [](Canvas& c, int) { paint_box(c, green); });
    // The origin is moved to the middle so that the dot is centred on the position it is drawn at.
    make_sprite(spr::spr_centre_marker, {.name = "spr_centre_marker", .xorigin = 16, .yorigin = 16, .mask = whole_image},
                [](Canvas& c, int) { c.fill_circle(15.5, 15.5, 8, yellow); c.outline_opaque(ink); });
}

}  // namespace assets
