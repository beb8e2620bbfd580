/*
 * Opens and closes panels onto global.my_inventory. The P toggle switches on
 * global.display_inventory: 0 opens a bag panel plus a one-slot hand inventory with a panel of its
 * own, 1 takes both down. The handles stay in global between presses, so closing has to reset them
 * for the next round.
 */
#include "inventory/older_inventory_scripts.h"

#include "inventory/inv_panel.h"
#include "inventory/slot_inventory.h"
#include "runtime/camera.h"
#include "runtime/input.h"
#include "runtime/number_text.h"
#include "runtime/number_text.h"
#include "runtime/world.h"
#include "startup/global_store.h"
#include "startup/object_indices.h"

namespace {
constexpr int vk_p = 80;
}

void display_inventory_middle_screen(const gm::Instance& caller) {
    global.visible_inevtory = inv_panel_create(global.my_inventory, obj_index::obj_inv_bag, caller.x, caller.y);
}

void inventory_on_off_p() {
    if (!gm::keyboard_check_pressed(vk_p)) return;
    if (global.display_inventory == 1) {
        global.display_inventory = 0;
        // A panel may already be gone by the time P goes down again, so each is looked up before
        // it is destroyed.
        if (gm::instance_exists(global.inventory_id)) gm::instance_destroy(global.inventory_id);
        if (gm::instance_exists(global.mouse_inventory_id_instance)) gm::instance_destroy(global.mouse_inventory_id_instance);
        if (global.mouse_inventory_id >= 0) {
            // Nothing in hand is lost with the hand.
            const gm::Value held = ex_inv_get_item(global.mouse_inventory_id, 0);
            // The add must come before ex_inv_destroy, which frees a unique item's record while
            // the add still has to copy it. An empty hand gives record -1, and nothing is added.
            ex_inv_add(global.my_inventory, held, gm::to_real(ex_inv_get_amount(global.mouse_inventory_id, 0)));
            ex_inv_destroy(global.mouse_inventory_id);
        }
        global.inventory_id = global.mouse_inventory_id_instance = gm::noone;
        // -1 fails the >= 0 test above, so a freed hand is not used again.
        global.mouse_inventory_id = -1;
    } else if (global.display_inventory == 0) {
        global.display_inventory = 1;
        const int camera = gm::view_get_camera(0);
        global.inventory_id = inv_panel_create(global.my_inventory, obj_index::obj_inv_bag,
                                               gm::camera_get_view_width(camera) / 2,
                                               gm::camera_get_view_height(camera) / 2);
        global.mouse_inventory_id = ex_inv_create(1);
        global.mouse_inventory_id_instance =
            inv_panel_create(global.mouse_inventory_id, obj_index::obj_inv_mouse, gm::mouse_x(), gm::mouse_y());
    }
}
