// The store's Create-time work that needs runtime resources.
#include "runtime/ds_list.h"
#include "startup/myglobal_store.h"

void myglobal_create(myglobal_store& store) {
    weaponArrayScript(store.weaponArray, store.weapons, store);
    store.custom_id = gm::ds_list_create();
    store.custom_id_used = gm::ds_list_create();
}
