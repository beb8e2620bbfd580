/*
 * A dropped item lives on two alarms, one that gives it its picture and one that ends its life. A
 * left click moves its id into the inventory's cells and destroys the instance. Both the picture
 * and the pick-up look up the inventory instance at that moment and do without it when there is
 * none.
 */
#include "inventory/obj_ground_item.h"

#include "assets/sprite_index.h"
#include "inventory/array_inventory_cells.h"
#include "runtime/input.h"
#include "runtime/objects.h"
#include "runtime/world.h"
#include "startup/object_indices.h"

namespace {

constexpr int despawn_alarm = 0, picture_alarm = 1;

array_inventory_cells* the_inventory() { return gm::first_of<array_inventory_cells>(obj_index::obj_inventory); }

}  // namespace

void obj_ground_item::create() {
    despawn_time = 1800;
    itemid = 0;
    alarm[despawn_alarm] = despawn_time;
    // Waits one step because drop_ground_item sets itemid only after create has run.
    alarm[picture_alarm] = 1;
}

void obj_ground_item::alarm_event(int n) {
    if (n == picture_alarm) {
        if (const array_inventory_cells* inventory = the_inventory()) {
            const int picture = inventory->sprite_of(itemid);
            // A negative picture leaves the object's own sprite showing.
            if (picture >= 0) sprite_index = picture;
        }
        // This test cannot sit in create, where itemid is still 0 for every item.
        if (itemid == 0) instance_destroy();
    } else if (n == despawn_alarm) {
        instance_destroy();
    }
}

void obj_ground_item::mouse_event(const gm::MouseEvent& e) {
    if (e.global || e.kind != gm::MouseEventKind::pressed || e.button != gm::mb_left) return;
    array_inventory_cells* inventory = the_inventory();
    if (!inventory) return;
    // Cells count from 1. When none is empty the loop ends without effect and the item stays on
    // the ground.
    for (gm::real cell = 1; cell <= inventory->total_slots; cell += 1) {
        if (inventory->cell(cell) == 0) {
            inventory->set_cell(cell, itemid);
            instance_destroy();
            return;
        }
    }
}

int drop_ground_item(gm::real item_id, gm::real x, gm::real y, gm::real slot_size) {
    const int made = gm::instance_create_depth(x - slot_size / 2, y - slot_size / 2, 0, obj_index::obj_ground_item);
    if (auto* item = gm::find<obj_ground_item>(made)) item->itemid = item_id;
    return made;
}

void define_obj_ground_item() {
    gm::define_object<obj_ground_item>({.index = obj_index::obj_ground_item, .name = "obj_ground_item",
                                        .sprite = spr::spr_ground_item});
}
