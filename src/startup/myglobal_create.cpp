// The store's Create event.
#include "runtime/ds_list.h"
#include "runtime/layers.h"
#include "runtime/rooms.h"
#include "startup/myglobal_store.h"
#include "startup/random_seed.h"
#include "startup/window_caption.h"

void myglobal_create(myglobal_store& store) {
    store = myglobal_store{};
    set_streaming();
    show_window_caption(store.window_title);
    weaponArrayScript(store.weaponArray, store.weapons, store);
    gm::room_speed_set(60);
    store.custom_id = gm::ds_list_create();
    store.custom_id_used = gm::ds_list_create();
    store.rooms_layer = gm::layer_create(0, "roomTileLayer");
}
