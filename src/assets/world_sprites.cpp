#include "assets/world_sprites.h"

#include "assets/palette.h"
#include "assets/sprite_index.h"
#include "assets/sprite_maker.h"

namespace assets {

namespace {

using namespace palette;

constexpr gm::MaskRect whole_image{};

// Tile-sized props touch what stands on their tile.
constexpr gm::MaskRect tile_mask{0, 0, 31, 31};

// A swipe card on a lanyard ring, in its colour.
void paint_key(Canvas& c, rgba colour) {
    c.fill_rect(7, 10, 26, 23, colour);
    c.fill_rect(7, 10, 26, 11, shade(colour, 1.25));
    c.fill_rect(7, 15, 26, 17, ink);                 // magnetic stripe
    c.fill_rect(20, 19, 24, 21, white);              // chip
    c.outline_circle(10, 7, 3.5, metal, 1.5);        // ring
    c.outline_opaque(ink);
}

// A door leaf filling its opening: colour panel, frame and a lock plate. Across the opening
// (EW doors span two tiles side by side) or along it (SW doors span two tiles stacked).
void paint_door(Canvas& c, rgba colour, bool across) {
    const int w = c.width() - 1, h = c.height() - 1;
    c.fill_rect(0, 0, w, h, shade(colour, 0.55));
    c.fill_rect(3, 3, w - 3, h - 3, colour);
    if (across) {
        c.fill_rect(31, 3, 32, h - 3, shade(colour, 0.6));   // the leaves meet in the middle
        c.fill_rect(4, 4, w - 4, 6, shade(colour, 1.3));
        c.fill_rect(26, 11, 37, 20, metal);
        c.fill_circle(31.5, 14.5, 2, ink);
        c.fill_rect(31, 15, 32, 18, ink);
    } else {
        c.fill_rect(3, 31, w - 3, 32, shade(colour, 0.6));
        c.fill_rect(4, 4, 6, h - 4, shade(colour, 1.3));
        c.fill_rect(11, 26, 20, 37, metal);
        c.fill_circle(15.5, 30.5, 2, ink);
        c.fill_rect(15, 31, 16, 34, ink);
    }
    c.outline_rect(0, 0, w, h, ink);
}

// An older door standing open: the frame left in the opening, the leaves folded to its ends.
void paint_open_door(Canvas& c) {
    const int w = c.width() - 1, h = c.height() - 1;
    c.outline_rect(0, 0, w, h, ink);
    if (w > h) {
        c.fill_rect(1, 1, 5, h - 1, metal);
        c.fill_rect(w - 5, 1, w - 1, h - 1, metal);
    } else {
        c.fill_rect(1, 1, w - 1, 5, metal);
        c.fill_rect(1, h - 5, w - 1, h - 1, metal);
    }
}

// Brushed steel doors with a lit arrow: green pointing up, amber pointing down.
void paint_elevator(Canvas& c, bool up) {
    c.fill_rect(1, 1, 30, 30, shade(metal, 0.7));
    c.fill_rect(3, 3, 14, 28, metal);
    c.fill_rect(17, 3, 28, 28, metal);
    c.fill_rect(15, 3, 16, 28, ink);
    const rgba lamp = up ? green : fire;
    c.fill_circle(15.5, 15.5, 9, ink);
    if (up) {
        c.fill_triangle(15.5, 8, 9, 16, 22, 16, lamp);
        c.fill_rect(13, 16, 18, 22, lamp);
    } else {
        c.fill_triangle(15.5, 23, 9, 15, 22, 15, lamp);
        c.fill_rect(13, 9, 18, 15, lamp);
    }
    c.outline_rect(0, 0, 31, 31, ink);
}

// An office swivel chair seen from above: five-star base, round seat, backrest.
void paint_chair(Canvas& c) {
    for (int i = 0; i < 5; ++i) {
        static constexpr double dx[5] = {0, 11, 7, -7, -11};
        static constexpr double dy[5] = {-12, -3, 10, 10, -3};
        c.line(16, 17, 16 + dx[i], 17 + dy[i], ink, 2);
        c.fill_circle(16 + dx[i], 17 + dy[i], 1.6, ink);
    }
    c.fill_circle(16, 17, 8, shade(blue, 0.7));
    c.fill_circle(16, 17, 6, shade(blue, 0.9));
    c.fill_rect(7, 4, 24, 8, shade(blue, 0.55));
    c.outline_opaque(ink);
}

// A pane set into the outer wall: frame, glass with a glint, a mullion.
void paint_window(Canvas& c) {
    c.fill_rect(0, 6, 63, 25, shade(metal, 0.8));
    c.fill_rect(3, 9, 60, 22, glass);
    c.line(10, 20, 18, 11, white, 1.5);
    c.line(40, 20, 48, 11, white, 1.5);
    c.fill_rect(31, 9, 32, 22, shade(metal, 0.8));
    c.outline_rect(0, 6, 63, 25, ink);
}

void paint_desk(Canvas& c) {
    c.fill_rect(0, 2, 63, 29, wood);
    c.fill_rect(2, 4, 61, 6, shade(wood, 1.2));
    c.fill_rect(40, 10, 56, 22, shade(metal, 0.6));   // a monitor
    c.outline_rect(0, 2, 63, 29, ink);
}

void paint_blocker(Canvas& c) {
    for (int i = -32; i < 32; i += 6) c.line(i, 31, i + 31, 0, rgb(210, 50, 50, 140), 1.5);
    c.outline_rect(0, 0, 31, 31, rgb(210, 50, 50, 200));
}

struct KeySprite {
    int index;
    const char* name;
    rgba colour;
};

struct DoorSprite {
    int index;
    const char* name;
    rgba colour;
    bool across;
};

}  // namespace

void register_world_sprites() {
    static constexpr KeySprite keys[] = {
        {spr::spr_key_red, "spr_key_red", red},
        {spr::spr_key_blue, "spr_key_blue", blue},
        {spr::spr_key_green, "spr_key_green", green},
        {spr::spr_key_yellow, "spr_key_yellow", yellow},
    };
    for (const KeySprite& k : keys)
        make_sprite(k.index, {.name = k.name, .mask = tile_mask},
                    [&k](Canvas& c, int) { paint_key(c, k.colour); });

    static constexpr DoorSprite doors[] = {
        {spr::spr_door_EW_Yellow, "spr_door_EW_Yellow", yellow, true},
        {spr::spr_door_EW_Green, "spr_door_EW_Green", green, true},
        {spr::spr_door_EW_Red, "spr_door_EW_Red", red, true},
        {spr::spr_door_EW_Blue, "spr_door_EW_Blue", blue, true},
        {spr::spr_door_SW_Yellow, "spr_door_SW_Yellow", yellow, false},
        {spr::spr_door_SW_Green, "spr_door_SW_Green", green, false},
        {spr::spr_door_SW_Red, "spr_door_SW_Red", red, false},
        {spr::spr_door_SW_Blue, "spr_door_SW_Blue", blue, false},
    };
    for (const DoorSprite& d : doors)
        make_sprite(d.index, {.name = d.name, .width = d.across ? 64 : 32, .height = d.across ? 32 : 64, .mask = whole_image},
                    [&d](Canvas& c, int) { paint_door(c, d.colour, d.across); });

    make_sprite(spr::spr_door_NS_open, {.name = "spr_door_NS_open", .width = 64, .height = 32, .mask = whole_image},
                [](Canvas& c, int) { paint_open_door(c); });
    make_sprite(spr::spr_door_EW_open, {.name = "spr_door_EW_open", .width = 32, .height = 64, .mask = whole_image},
                [](Canvas& c, int) { paint_open_door(c); });

    make_sprite(spr::spr_elevator_up, {.name = "spr_elevator_up", .mask = tile_mask},
                [](Canvas& c, int) { paint_elevator(c, true); });
    make_sprite(spr::spr_elevator_down, {.name = "spr_elevator_down", .mask = tile_mask},
                [](Canvas& c, int) { paint_elevator(c, false); });
    make_sprite(spr::spr_comp_chair, {.name = "spr_comp_chair", .mask = tile_mask},
                [](Canvas& c, int) { paint_chair(c); });
    // Its origin sits on the wall's inner edge, so turned by the wall's side the pane lies in
    // the wall.
    make_sprite(spr::spr_window, {.name = "spr_window", .width = 64, .height = 32, .xorigin = 32, .yorigin = 30, .mask = whole_image},
                [](Canvas& c, int) { paint_window(c); });
    make_sprite(spr::spr_comp_desk, {.name = "spr_comp_desk", .width = 64, .height = 32, .mask = whole_image},
                [](Canvas& c, int) { paint_desk(c); });
    make_sprite(spr::spr_blocker, {.name = "spr_blocker", .mask = tile_mask},
                [](Canvas& c, int) { paint_blocker(c); });
    // Never drawn: the footprint with which the floor build asks whether a tile is taken.
    make_sprite(spr::spr_tile_probe, {.name = "spr_tile_probe", .mask = tile_mask}, [](Canvas&, int) {});
}

}  // namespace assets
