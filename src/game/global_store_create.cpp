// The global set-up's Create event: every default afresh, the item database with the five
// item tables, the 20-slot inventory, the weapon table once more into the store (the set-up
// instance is the script's caller), the game speed 60 and the two key lists.
#include "inventory/item_database.h"
#include "inventory/slot_inventory.h"
#include "runtime/ds_list.h"
#include "runtime/rooms.h"
#include "startup/global_store.h"
#include "startup/myglobal_store.h"
#include "startup/startup_objects.h"

void obj_init_globals::create() {
    global_store& globals = global;
    globals = global_store{};
    ex_init(globals);
    ex_db_load(globals, {std::begin(startup_item_files), std::end(startup_item_files)});
    globals.my_inventory = ex_inv_create(20);
    weaponArrayScript(myglobal.weaponArray, myglobal.weapons, *this);
    gm::room_speed_set(60);
    globals.custom_id = gm::ds_list_create();
    globals.custom_id_used = gm::ds_list_create();
}
