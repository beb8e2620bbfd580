// The global set-up's Create event.
#include "inventory/slot_inventory.h"
#include "inventory/item_database.h"
#include "runtime/ds_list.h"
#include "runtime/rooms.h"
#include "startup/global_store.h"
#include "startup/myglobal_store.h"

void obj_init_globals_create(global_store& globals, myglobal_store& store, weapon_script_vars& self) {
    // The reset has to come first: done later, it would put -1 back over the handles stored below.
    globals = global_store{};
    ex_init(globals);
    ex_db_load(globals, {std::begin(startup_item_files), std::end(startup_item_files)});
    globals.my_inventory = ex_inv_create(20);
    // The weapon table goes into store, not globals; self holds the script's working variables.
    weaponArrayScript(store.weaponArray, store.weapons, self);
    gm::room_speed_set(60);
    globals.custom_id = gm::ds_list_create();
    globals.custom_id_used = gm::ds_list_create();
}
