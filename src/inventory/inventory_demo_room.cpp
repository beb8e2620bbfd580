/*
 * Registers the inventory panel objects and a separate room to try them in, and carries the array
 * inventory's cells across a visit there. Leaving a floor puts the cells and the room index into
 * the global store before the room changes. The return key handler reads the index back, and
 * restore_cells_after_inventory_demo gives the cells to the inventory object it is passed.
 * define_inventory_demo has to run first, because without a room index the trip does not start.
 */
#include "inventory/inventory_demo_room.h"

#include "assets/sprite_index.h"
#include "inventory/inv_basic_panels.h"
#include "inventory/inv_crafting.h"
#include "inventory/inv_equipment.h"
#include "inventory/older_inventory_scripts.h"
#include "inventory/obj_inv_controller.h"
#include "inventory/obj_inventory.h"
#include "startup/floor_rebuild.h"
#include "runtime/camera.h"
#include "runtime/objects.h"
#include "runtime/rooms.h"
#include "runtime/world.h"
#include "startup/global_store.h"
#include "startup/object_indices.h"

namespace {

constexpr int backdrop_colour = 0x3a2c24;   // blue-green-red: a dark slate blue

int& demo_room_index() {
    // Stays -1 until the room is added, which callers take as no room to go to.
    static int index = -1;
    return index;
}

// Placed in the demonstration room: F9 goes back to the floor the trip came from.
class obj_inv_demo_return : public gm::Instance {
public:
    void key_pressed(int vk) override {
        if (vk == vk_inventory_demo && global.inventory_demo_return_room >= 0) {
            const int floor_room = global.inventory_demo_return_room;
            // Cleared before leaving, so a second press cannot start the return again.
            global.inventory_demo_return_room = -1;
            // The old floor's grids go; the room's own generator builds the next one.
            tear_floor_down();
            gm::room_goto(floor_room);
        }
        gm::Instance::key_pressed(vk);
    }
};

void define_panel_objects() {
    namespace index = obj_index;
    // The parent matters: ex_inv_updated walks obj_inv_panel and reaches the toolbar, the bag and
    // the other panels as its children. Slots have no such parent, so that walk passes them by.
    const int panel = index::obj_inv_panel;
    gm::define_object<obj_inv_panel>({.index = panel, .name = "obj_inv_panel"});
    gm::define_object<obj_inv_toolbar>({.index = index::obj_inv_toolbar, .name = "obj_inv_toolbar", .parent = panel, .sprite = spr::spr_inv_toolbar});
    gm::define_object<obj_inv_bag>({.index = index::obj_inv_bag, .name = "obj_inv_bag", .parent = panel, .sprite = spr::spr_inv_bag});
    gm::define_object<obj_inv_equipment>({.index = index::obj_inv_equipment, .name = "obj_inv_equipment", .parent = panel, .sprite = spr::spr_inv_equipment});
    gm::define_object<obj_inv_crafting>({.index = index::obj_inv_crafting, .name = "obj_inv_crafting", .parent = panel, .sprite = spr::spr_inv_crafting});
    gm::define_object<obj_inv_mouse>({.index = index::obj_inv_mouse, .name = "obj_inv_mouse", .parent = panel});
    gm::define_object<obj_inv_slot>({.index = index::obj_inv_slot, .name = "obj_inv_slot", .sprite = spr::spr_inv_slot_empty});
    gm::define_object<obj_inv_controller>({.index = index::obj_inv_controller, .name = "obj_inv_controller", .sprite = spr::spr_inv_controller});
    gm::define_object<obj_inv_demo_return>({.index = index::obj_inv_demo_return, .name = "obj_inv_demo_return"});
    gm::define_object<obj_inv_older_panels>({.index = index::obj_inv_older_panels, .name = "obj_inv_older_panels"});
}

}  // namespace

int inventory_demo_room() { return demo_room_index(); }

void define_inventory_demo() {
    define_panel_objects();
    gm::RoomDef def;
    def.name = inventory_demo_room_name;
    def.width = 1024;
    def.height = 576;
    def.background_colour = backdrop_colour;
    def.views_enabled = true;
    def.views[0].visible = true;
    // As large as the room, so all of it is in view without scrolling.
    def.views[0].camera = gm::camera_create_view(0, 0, 1024, 576);
    def.instances = {{obj_index::obj_inv_controller, 0, 0}, {obj_index::obj_inv_demo_return, 0, 0}};
    // The index has to exist first, as room_define fills in the room it names.
    demo_room_index() = gm::room_add();
    gm::room_define(demo_room_index(), std::move(def));
}

void leave_floor_for_inventory_demo(const obj_inventory& cells) {
    if (inventory_demo_room() < 0) return;
    global.inventory_demo_cells = cells.inv;
    global.inventory_demo_return_room = gm::room();
    gm::room_goto(inventory_demo_room());
}

void restore_cells_after_inventory_demo(obj_inventory& cells) {
    // Nothing stored means an ordinary floor start, which must keep the cells it has.
    if (global.inventory_demo_cells.empty()) return;
    cells.inv = global.inventory_demo_cells;
    // Emptied so that the next floor start does not bring these cells back a second time.
    global.inventory_demo_cells.clear();
}
