#include "assets/inventory_sprites.h"

#include "assets/palette.h"
#include "assets/sprite_index.h"
#include "assets/sprite_maker.h"

namespace assets {

namespace {

using namespace palette;

constexpr gm::MaskRect whole_image{};

void paint_slot(Canvas& c, rgba rim) {
    c.fill_rect(0, 0, 31, 31, rgb(30, 32, 44, 200));
    c.outline_rect(0, 0, 31, 31, rim, 2);
    c.outline_rect(2, 2, 29, 29, ink);
}

}  // namespace

void register_inventory_sprites() {
    make_sprite(spr::spr_inv_slot, {.name = "spr_inv_slot", .mask = whole_image}, [](Canvas& c, int) { paint_slot(c, metal); });
    make_sprite(spr::spr_inv_slot_selected, {.name = "spr_inv_slot_selected", .mask = whole_image},
                [](Canvas& c, int) { paint_slot(c, gold); });
    // An empty cell shows nothing over its background.
    make_sprite(spr::spr_inv_empty, {.name = "spr_inv_empty", .mask = whole_image}, [](Canvas&, int) {});
}

}  // namespace assets
