#include "assets/enemy_sprites.h"

#include "assets/palette.h"
#include "assets/sprite_index.h"
#include "assets/sprite_maker.h"

namespace assets {

namespace {

using namespace palette;

constexpr gm::MaskRect whole_image{};

// Everything here turns (the gun sweeps, walkers face their way), so each sprite pivots on
// its centre, and the gun's centre sits on the base's.
constexpr double pivot = 16;

// A bolted octagonal plinth; the gun turns above it.
void paint_turret_base(Canvas& c) {
    c.fill_rect(4, 2, 27, 29, shade(metal, 0.55));
    c.fill_rect(2, 4, 29, 27, shade(metal, 0.55));
    c.fill_circle(15.5, 15.5, 10, shade(metal, 0.8));
    for (int i = 0; i < 4; ++i) c.fill_circle(i % 2 ? 25 : 6, i / 2 ? 25 : 6, 1.5, ink);
    c.outline_opaque(ink);
}

// The gun points along +x from its pivot, so image_angle aims it.
void paint_turret_gun(Canvas& c) {
    c.fill_rect(16, 13, 30, 18, shade(metal, 0.4));   // barrel
    c.fill_rect(28, 12, 31, 19, ink);                 // muzzle
    c.fill_circle(15.5, 15.5, 7, enemy);
    c.fill_circle(15.5, 15.5, 3, shade(enemy, 1.4));
    c.outline_opaque(ink);
}

// A person seen from above, facing +x: shoulders in the jacket colour, head, arms forward.
void paint_person(Canvas& c, rgba jacket, rgba hair, bool armed) {
    c.fill_circle(15, 15.5, 10, jacket);
    c.fill_rect(17, 6, 25, 9, jacket);                 // arms reaching forward
    c.fill_rect(17, 22, 25, 25, jacket);
    c.fill_circle(26, 7.5, 2, skin);
    c.fill_circle(26, 23.5, 2, skin);
    c.fill_circle(16, 15.5, 6, hair);
    c.fill_circle(18, 15.5, 4, skin);
    if (armed) c.fill_rect(24, 21, 30, 23, ink);       // a weapon in hand
    else c.fill_rect(10, 12, 12, 19, white);           // a visitor's badge on the back
    c.outline_opaque(ink);
}

// A hot slug with a bright core, small enough to read as a bullet beside a person.
void paint_turret_bullet(Canvas& c) {
    c.fill_circle(3.5, 3.5, 3.5, shade(fire, 0.8));
    c.fill_circle(3.5, 3.5, 2, gold);
    c.outline_opaque(ink);
}

// A figure seen from the side, facing +x (image_xscale -1 turns it round): legs, body, head
// with a visor on the side it faces.
void paint_side_figure(Canvas& c, rgba body) {
    c.fill_rect(11, 22, 14, 30, ink);                  // legs
    c.fill_rect(18, 22, 21, 30, ink);
    c.fill_rect(9, 11, 23, 23, body);                  // body
    c.fill_rect(22, 14, 27, 17, body);                 // arm forward
    c.fill_circle(16, 7, 5, skin);                     // head
    c.fill_rect(17, 5, 21, 7, ink);                    // visor, on the facing side
    c.outline_opaque(ink);
}

}  // namespace

void register_enemy_sprites() {
    make_sprite(spr::spr_turret_base, {.name = "spr_turret_base", .xorigin = pivot, .yorigin = pivot, .mask = whole_image},
                [](Canvas& c, int) { paint_turret_base(c); });
    make_sprite(spr::spr_turret_gun,
                {.name = "spr_turret_gun", .xorigin = pivot, .yorigin = pivot, .mask = {8, 8, 23, 23}},
                [](Canvas& c, int) { paint_turret_gun(c); });
    make_sprite(spr::spr_enemy, {.name = "spr_enemy", .xorigin = pivot, .yorigin = pivot, .mask = {6, 6, 25, 25}},
                [](Canvas& c, int) { paint_person(c, enemy, ink, true); });
    make_sprite(spr::spr_friendly, {.name = "spr_friendly", .xorigin = pivot, .yorigin = pivot, .mask = {6, 6, 25, 25}},
                [](Canvas& c, int) { paint_person(c, friendly, wood, false); });
    // The older enemy wears a darker jacket, so it never passes for the floor's own.
    make_sprite(spr::spr_enemy_room2, {.name = "spr_enemy_room2", .xorigin = pivot, .yorigin = pivot, .mask = {6, 6, 25, 25}},
                [](Canvas& c, int) { paint_person(c, shade(enemy, 0.6), ink, true); });
    make_sprite(spr::spr_turret_bullet,
                {.name = "spr_turret_bullet", .width = 8, .height = 8, .xorigin = 3.5, .yorigin = 3.5, .mask = whole_image},
                [](Canvas& c, int) { paint_turret_bullet(c); });
    make_sprite(spr::spr_physics_enemy, {.name = "spr_physics_enemy", .xorigin = pivot, .yorigin = pivot, .mask = {8, 2, 24, 30}},
                [](Canvas& c, int) { paint_side_figure(c, enemy); });
}

}  // namespace assets
