/*
 * Sets up and runs a demonstration of slot inventories. Game start fills the global item database
 * and recipe list; each room start then builds the inventories with a panel for each, and room end
 * destroys the inventories again. In between, keys save the bag, replace it with a loaded one or
 * restart the room. Inventory handles are kept in the object's fields, with -1 for none, and a
 * panel is created on such a handle, so bag and bag panel are replaced together.
 */
#include "inventory/obj_inv_controller.h"

#include "assets/sprite_index.h"
#include "inventory/crafting_recipes.h"
#include "inventory/inv_panel.h"
#include "inventory/inventory_save_file.h"
#include "inventory/item_database.h"
#include "inventory/slot_inventory.h"
#include "runtime/console.h"
#include "runtime/dialogs.h"
#include "runtime/ds_list.h"
#include "runtime/input.h"
#include "runtime/platform/draw_sprite.h"
#include "runtime/random.h"
#include "runtime/rooms.h"
#include "runtime/world.h"
#include "startup/global_store.h"
#include "startup/object_indices.h"

namespace {

constexpr int vk_l = 76, vk_r = 82, vk_s = 83;

struct recipe_row {
    const char* result_key;
    int result_amount;
    std::vector<gm::Value> ingredients;
};

// Ingredients carry no amounts; the flame sword row names weapon_fire_arrow three times instead.
const std::vector<recipe_row>& demo_recipes() {
    static const std::vector<recipe_row> rows = {
        {"weapon_flame_sword", 1, {"weapon_iron_sword", "weapon_fire_arrow", "weapon_fire_arrow", "weapon_fire_arrow"}},
        {"potion_health", 2, {"food_cheese", "food_bread"}},
        {"potion_mana", 2, {"food_carrot", "food_cheese"}},
        {"potion_stamina", 2, {"food_bread", "food_fish"}},
    };
    return rows;
}

constexpr const char* demo_item_files[] = {"inv_armor.csv", "inv_food.csv", "inv_potions.csv", "inv_weapons.csv"};

// The member pointers say which fields receive the new handles, so one loop in room_start can
// create and store every row.
struct panel_row {
    int obj_inv_controller::*inventory;
    int obj_inv_controller::*panel;
    int slots;
    int object;
    gm::real x, y;
    bool random;
};

// The hand first: the other panels' presses need it.
constexpr panel_row panel_rows[] = {
    {&obj_inv_controller::bag_inv, &obj_inv_controller::bag_panel, 30, obj_index::obj_inv_bag, 96, 96, true},
    {&obj_inv_controller::toolbar_inv, &obj_inv_controller::toolbar_panel, 10, obj_index::obj_inv_toolbar, 264, 504, true},
    {&obj_inv_controller::crafting_inv, &obj_inv_controller::crafting_panel, 5, obj_index::obj_inv_crafting, 384, 96, false},
    {&obj_inv_controller::equipment_inv, &obj_inv_controller::equipment_panel, 5, obj_index::obj_inv_equipment, 720, 96, false},
};

constexpr gm::real controller_picture_x = 384, controller_picture_y = 216;
// Must match the bag's row in panel_rows, or a loaded bag would appear in another place than the
// first one.
constexpr gm::real bag_x = 96, bag_y = 96;

}  // namespace

void inventory_random_fill(int inventory, int slots) {
    const int keys = ex_db_keys(global);
    const int count = gm::ds_list_size(keys);
    // Leaves before irandom(count - 1) would be asked for a range ending at -1 and an empty list
    // would be read.
    if (count == 0) {
        gm::show_debug_message("inventory demo: the item database is empty; the slots stay empty");
        return;
    }
    for (int i = 0; i < slots; ++i) {
        // irandom includes its upper bound, so with 40 keys this gives 0 to 39, each a valid list
        // index.
        const gm::real index = gm::irandom(count - 1);
        const gm::Value key = gm::choose({gm::Value(""), gm::ds_list_find_value(keys, index.to_int())});
        // Drawn even when the empty key was chosen, so each slot takes the same draws from the
        // generator.
        const gm::real amount = gm::irandom(64);
        ex_inv_add_slot(inventory, key, amount, i);
    }
}

void obj_inv_controller::game_start() {
    // Seeds the generator before room_start draws the bag and toolbar contents, so that they
    // differ from run to run.
    gm::randomize();
    ex_init(global);
    ex_db_load(global, {std::begin(demo_item_files), std::end(demo_item_files)});
    // One hand only: Room Start, which follows, makes it.
    global.crafting_recipes = gm::ds_list_create();
    for (const recipe_row& r : demo_recipes()) craft_add_recipe(r.result_key, r.result_amount, r.ingredients);
}

// Overwrites the handle fields without looking at them, so inventories of an earlier room must
// already have been destroyed by room_end.
void obj_inv_controller::room_start() {
    mouse_inv = ex_inv_create(1);
    inv_panel_create(mouse_inv, obj_index::obj_inv_mouse, gm::mouse_x(), gm::mouse_y());
    for (const panel_row& row : panel_rows) {
        this->*(row.inventory) = ex_inv_create(row.slots);
        if (row.random) inventory_random_fill(this->*(row.inventory), row.slots);
        this->*(row.panel) = inv_panel_create(this->*(row.inventory), row.object, row.x, row.y);
    }
}

void obj_inv_controller::room_end() {
    for (int* inventory : {&mouse_inv, &bag_inv, &toolbar_inv, &crafting_inv, &equipment_inv}) {
        // A handle may be -1 here; resetting it below keeps a second call from destroying the same
        // inventory twice.
        if (*inventory >= 0) ex_inv_destroy(*inventory);
        *inventory = -1;
    }
}

void obj_inv_controller::draw() { gm::draw_sprite(spr::spr_inv_controller, 0, controller_picture_x, controller_picture_y); }

void obj_inv_controller::key_pressed(int vk) {
    if (vk == vk_s) save_bag();
    else if (vk == vk_l) load_bag();
    else if (vk == vk_r) gm::room_restart();
    gm::Instance::key_pressed(vk);
}

void obj_inv_controller::save_bag() {
    const std::string name = gm::get_save_filename(inventory_file_filter, "");
    // The name is empty when the dialog was cancelled.
    if (name.empty()) return;
    if (ex_inv_save_file(name, bag_inv)) gm::show_debug_message("inventory demo: bag saved to \"" + name + "\"");
}

// The bag is replaced only by a file that reads as a whole save; otherwise it stays.
void obj_inv_controller::load_bag() {
    const std::string name = gm::get_open_filename(inventory_file_filter, "");
    if (name.empty()) return;
    // Read into a separate inventory first, so a failed load returns before the current bag or its
    // panel is touched.
    const int loaded = ex_inv_load_file(name);
    if (loaded < 0) {
        gm::show_debug_message("inventory demo: \"" + name + "\" not loaded; the bag is kept");
        return;
    }
    // The panel goes before the inventory it was created on. Afterwards bag_inv holds the loaded
    // handle, which room_end will destroy like the others.
    instance_destroy(bag_panel);
    ex_inv_destroy(bag_inv);
    bag_inv = loaded;
    bag_panel = inv_panel_create(bag_inv, obj_index::obj_inv_bag, bag_x, bag_y);
}
