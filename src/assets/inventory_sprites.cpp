/*
 * Paints the inventory's pictures and hands them to make_sprite. Small painters each draw one item
 * at a given corner, and those that vary by colour are built by functions returning a closure.
 * item_frames fixes their order, and register_inventory_sprites outlines each one on its own
 * canvas before laying it over a well. Slots, items and slot plates take their origins from the
 * same inset, so they line up when drawn at the first slot's position.
 */
#include "assets/inventory_sprites.h"

#include <functional>
#include <vector>

#include "assets/palette.h"
#include "assets/sprite_index.h"
#include "assets/sprite_maker.h"

namespace assets {

namespace {

using namespace palette;

// A slot is a 44-pixel well around a 32-pixel item; the origin is the item's corner, so an
// amount drawn 16 pixels in sits on the item's centre.
constexpr int well = 44;
// Half of what the well leaves around the item: (44 - 32) / 2.
constexpr int inset = 6;
constexpr rgba well_fill = rgb(52, 48, 62);
constexpr rgba well_rim = rgb(120, 112, 132);
constexpr rgba plate = rgb(214, 196, 160);
constexpr rgba plate_edge = rgb(120, 92, 60);
constexpr rgba leather = rgb(140, 90, 50);
constexpr rgba iron = rgb(170, 176, 188);

void paint_well(Canvas& c) {
    c.fill_rect(0, 0, well - 1, well - 1, well_fill);
    c.outline_rect(0, 0, well - 1, well - 1, ink);
    // The rim lies on row and column 42, just inside the ink outline on 43, and is painted last so
    // that it covers the fill.
    c.fill_rect(1, well - 2, well - 2, well - 2, well_rim);   // a lit lower edge
    c.fill_rect(well - 2, 1, well - 2, well - 2, well_rim);
}

// Item art in the 32-pixel square at (x0, y0) = (inset, inset).
using item_painter = std::function<void(Canvas&, int x0, int y0)>;

item_painter helmet(rgba colour) {
    // The colour is captured by value because the painter outlives this call: it is kept in the
    // item list and run later.
    return [colour](Canvas& c, int x, int y) {
        c.fill_circle(x + 16, y + 17, 11, colour);
        c.fill_rect(x + 4, y + 17, x + 28, y + 24, colour);
        c.fill_rect(x + 9, y + 18, x + 23, y + 21, ink);   // the eye slit
        c.fill_rect(x + 6, y + 10, x + 12, y + 12, shade(colour, 1.3));
    };
}

item_painter cuirass(rgba colour) {
    return [colour](Canvas& c, int x, int y) {
        c.fill_rect(x + 8, y + 6, x + 24, y + 28, colour);
        c.fill_rect(x + 3, y + 6, x + 8, y + 14, shade(colour, 0.8));    // shoulders
        c.fill_rect(x + 24, y + 6, x + 29, y + 14, shade(colour, 0.8));
        // The neck takes the well's colour instead of transparent. It stays opaque, so
        // outline_opaque draws no ink around the inside of the opening.
        c.fill_triangle(x + 12, y + 6, x + 20, y + 6, x + 16, y + 12, well_fill);   // the neck
        c.line(x + 16, y + 13, x + 16, y + 27, shade(colour, 0.6));
    };
}

item_painter boots(rgba colour) {
    return [colour](Canvas& c, int x, int y) {
        // The feet cover x + 3 to x + 15 and x + 17 to x + 29. The one free column between them is
        // filled with ink by the later outline.
        for (int dx : {3, 17}) {
            c.fill_rect(x + dx, y + 6, x + dx + 7, y + 24, colour);
            c.fill_rect(x + dx, y + 20, x + dx + 12, y + 27, colour);
            c.fill_rect(x + dx, y + 26, x + dx + 12, y + 27, shade(colour, 0.5));   // soles
        }
    };
}

item_painter shield(rgba colour, rgba boss) {
    return [colour, boss](Canvas& c, int x, int y) {
        c.fill_rect(x + 5, y + 4, x + 27, y + 18, colour);
        c.fill_triangle(x + 5, y + 18, x + 27, y + 18, x + 16, y + 30, colour);
        c.fill_circle(x + 16, y + 15, 4, boss);
        // With both y values equal the rectangle collapses to a single lit row along the top edge.
        c.outline_rect(x + 5, y + 4, x + 27, y + 4, shade(colour, 1.3));
    };
}

void bread(Canvas& c, int x, int y) {
    c.fill_circle(x + 16, y + 18, 12, rgb(200, 140, 70));
    c.fill_rect(x + 4, y + 18, x + 28, y + 26, rgb(200, 140, 70));
    for (int dx : {10, 16, 22}) c.line(x + dx - 2, y + 12, x + dx + 2, y + 18, rgb(150, 95, 45), 1.5);
}

void cheese(Canvas& c, int x, int y) {
    c.fill_triangle(x + 3, y + 26, x + 29, y + 26, x + 29, y + 8, rgb(250, 210, 70));
    c.fill_circle(x + 22, y + 20, 2.5, rgb(210, 170, 40));
    c.fill_circle(x + 25, y + 14, 1.5, rgb(210, 170, 40));
}

void carrot(Canvas& c, int x, int y) {
    c.fill_triangle(x + 10, y + 10, x + 22, y + 10, x + 16, y + 30, rgb(240, 130, 30));
    // These corners turn the opposite way to the carrot's body, which fill_triangle accepts.
    c.fill_triangle(x + 12, y + 2, x + 16, y + 10, x + 20, y + 2, green);
}

void fish(Canvas& c, int x, int y) {
    c.fill_circle(x + 13, y + 16, 9, rgb(110, 150, 190));
    c.fill_rect(x + 6, y + 12, x + 20, y + 20, rgb(110, 150, 190));
    c.fill_triangle(x + 21, y + 16, x + 30, y + 8, x + 30, y + 24, rgb(90, 125, 165));
    c.fill_circle(x + 8, y + 14, 1.5, ink);
}

void apple(Canvas& c, int x, int y) {
    c.fill_circle(x + 16, y + 18, 11, red);
    c.line(x + 16, y + 8, x + 18, y + 3, wood, 2);
    c.fill_circle(x + 12, y + 14, 2.5, shade(red, 1.4));
}

item_painter potion(rgba colour) {
    return [colour](Canvas& c, int x, int y) {
        c.fill_circle(x + 16, y + 20, 10, colour);
        c.fill_rect(x + 13, y + 4, x + 19, y + 11, glass);
        c.fill_rect(x + 12, y + 2, x + 20, y + 4, wood);   // the cork
        c.fill_circle(x + 12, y + 17, 2.5, shade(colour, 1.5));
    };
}

item_painter sword(rgba blade, bool flames) {
    return [blade, flames](Canvas& c, int x, int y) {
        c.line(x + 7, y + 25, x + 27, y + 5, blade, 3);
        // Each flame is shifted as far right as it is up, which keeps it parallel to the blade: i
        // = 7 puts its corners at (18, 12), (21, 5) and (24, 11) from the item's corner.
        if (flames)
            for (int i : {0, 7, 14}) c.fill_triangle(x + 11 + i, y + 19 - i, x + 14 + i, y + 12 - i, x + 17 + i, y + 18 - i, fire);
        c.line(x + 4, y + 20, x + 12, y + 28, gold, 3);    // the guard
        c.line(x + 3, y + 29, x + 8, y + 24, wood, 3);     // the grip
    };
}

void fire_arrow(Canvas& c, int x, int y) {
    c.line(x + 4, y + 28, x + 26, y + 6, wood, 2);
    c.fill_triangle(x + 22, y + 4, x + 29, y + 3, x + 28, y + 10, iron);
    c.fill_triangle(x + 20, y + 8, x + 26, y + 2, x + 24, y + 12, fire);
    c.line(x + 3, y + 25, x + 7, y + 29, white, 2);    // the fletching
}

void bow(Canvas& c, int x, int y) {
    c.outline_circle(x + 8, y + 16, 14, wood, 3);
    // The erasing has to come before the string is drawn and needs a canvas of the item's own,
    // since it would also wipe a well painted beneath. With x at the inset of 6 it starts at
    // column 0, the ring's left edge.
    c.fill_rect(x - 6, y, x + 7, y + 31, transparent);   // keep the right half of the arc
    c.line(x + 8, y + 2, x + 8, y + 30, white, 1);
}

item_painter swipe_key(rgba colour) {
    return [colour](Canvas& c, int x, int y) {
        c.fill_rect(x + 4, y + 8, x + 28, y + 24, colour);
        c.fill_rect(x + 4, y + 12, x + 28, y + 14, ink);   // the magnetic strip
        c.fill_rect(x + 7, y + 17, x + 13, y + 21, white);
    };
}

// The item frames by the "image" numbers the item tables give them.
std::vector<item_painter> item_frames() {
    // Position is the frame number: the leather helmet is 0, bread 8, the plain sword 16 and the
    // yellow key 23. Inserting or reordering an entry changes the picture of those after it, so
    // append new items at the end.
    return {helmet(leather), helmet(iron),      cuirass(leather), cuirass(iron),
            boots(leather),  boots(iron),       shield(wood, iron), shield(iron, gold),
            bread,           cheese,            carrot,           fish,
            apple,           potion(red),       potion(blue),     potion(green),
            sword(iron, false), fire_arrow,     sword(iron, true), bow,
            swipe_key(red),  swipe_key(blue),   swipe_key(green), swipe_key(yellow)};
}

SpriteShape slot_shape(const char* name, int frames) {
    // The empty slot and the item frames share this shape, so an item frame drawn at a slot's
    // position covers it exactly.
    return {.name = name, .width = well, .height = well, .xorigin = inset, .yorigin = inset, .frames = frames, .mask = {}};
}

// A plate behind a panel's slots, reaching `margin` beyond them; origin at the first slot.
void paint_plate(int index, const SpriteShape& shape, const std::function<void(Canvas&)>& extra) {
    // extra is copied into the closure, so the painter does not depend on the caller's argument
    // staying alive.
    make_sprite(index, shape, [extra](Canvas& c, int) {
        c.fill_rect(0, 0, c.width() - 1, c.height() - 1, plate);
        c.outline_rect(0, 0, c.width() - 1, c.height() - 1, plate_edge, 2);
        // Plates without an extra step pass an empty function, and calling one would throw.
        if (extra) extra(c);
    });
}

void make_plate(int index, const char* name, int width, int height, int margin,
                const std::function<void(Canvas&)>& extra = {}) {
    // The margin is added on both sides, and the origin moves in by margin plus inset: with a
    // margin of 8 it sits at 14, the corner of the first slot's item. The casts are needed because
    // braces reject an implicit int to double conversion of a variable.
    const SpriteShape shape{.name = name, .width = width + 2 * margin, .height = height + 2 * margin,
                            .xorigin = static_cast<double>(inset + margin), .yorigin = static_cast<double>(inset + margin), .mask = {}};
    paint_plate(index, shape, extra);
}

}  // namespace

void register_inventory_sprites() {
    make_sprite(spr::spr_inv_slot_empty, slot_shape("spr_inv_slot", 1), [](Canvas& c, int) { paint_well(c); });
    const std::vector<item_painter> items = item_frames();
    // The frame count comes from the list itself, so the index used in the painter stays in range
    // when items are added.
    make_sprite(spr::spr_inv_items, slot_shape("spr_inv_items", static_cast<int>(items.size())),
                [items](Canvas& c, int frame) {
                    paint_well(c);
                    // The item is outlined on a clear canvas of its own. On top of the opaque
                    // well, outline_opaque would find no clear pixels and draw nothing.
                    Canvas art(well, well);
                    items[frame](art, inset, inset);
                    art.outline_opaque(ink);
                    // Only painted pixels are copied, because pixel() overwrites and a clear one
                    // would punch a hole in the well.
                    for (int y = 0; y < well; ++y)
                        for (int x = 0; x < well; ++x)
                            if (art.at(x, y) != transparent) c.pixel(x, y, art.at(x, y));
                });
    // A 44-pixel well plus a gap of 4. A row of n slots is therefore (n - 1) * pitch + well wide.
    constexpr int pitch = 48;
    // Five columns by six rows: 236 by 284 pixels, or 252 by 300 with the margins.
    make_plate(spr::spr_inv_bag, "spr_inv_bag", 4 * pitch + well, 5 * pitch + well, 8);
    make_plate(spr::spr_inv_toolbar, "spr_inv_toolbar", 9 * pitch + well, well, 8);
    make_plate(spr::spr_inv_crafting, "spr_inv_crafting", 5 * pitch + well, well, 8, [](Canvas& c) {
        // An arrow from the ingredients to the product.
        const int y = 8 + well / 2, x0 = 8 + 3 * pitch + well + 6, x1 = 8 + 5 * pitch - 6;
        c.line(x0, y, x1 - 6, y, plate_edge, 3);
        // The head starts 8 pixels before the tip and the shaft ends 6 before it, so the two
        // overlap without a gap.
        c.fill_triangle(x1 - 8, y - 7, x1 - 8, y + 7, x1, y, plate_edge);
    });
    // The equipment panel's origin is no slot's: its plate spans the five slots and reaches
    // down over the "Armor:" line drawn left of and below them.
    paint_plate(spr::spr_inv_equipment,
                {.name = "spr_inv_equipment", .width = 192, .height = 276, .xorigin = 24, .yorigin = 4, .mask = {}}, {});
    // The backdrop fills the room from its origin at the spot the controller draws it.
    const SpriteShape backdrop{.name = "spr_inv_controller", .width = 1024, .height = 576, .xorigin = 384, .yorigin = 216, .mask = {}};
    make_sprite(spr::spr_inv_controller, backdrop, [](Canvas& c, int) {
        c.clear(rgb(36, 44, 58));
        // The grid goes on after the clear, which would wipe it. Lines every 32 pixels divide the
        // 1024 by 576 image into 32 by 18 whole cells.
        for (int y = 0; y < c.height(); y += 32) c.fill_rect(0, y, c.width() - 1, y, rgb(44, 53, 70));
        for (int x = 0; x < c.width(); x += 32) c.fill_rect(x, 0, x, c.height() - 1, rgb(44, 53, 70));
    });
}

}  // namespace assets
