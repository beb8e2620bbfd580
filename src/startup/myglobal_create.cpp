// The store's Create event.
#include "runtime/ds_list.h"
#include "runtime/layers.h"
#include "runtime/platform/window.h"
#include "runtime/rooms.h"
#include "startup/myglobal_store.h"
#include "startup/random_seed.h"

namespace {
// The function-local static is built on first use, so an adjustment can be registered even while
// other globals are still being initialised.
std::function<void(myglobal_store&)>& overrides() {
    static std::function<void(myglobal_store&)> adjust;
    return adjust;
}
}  // namespace

void myglobal_set_overrides(std::function<void(myglobal_store&)> adjust) {
    overrides() = std::move(adjust);
}

void myglobal_create(myglobal_store& store) {
    store = myglobal_store{};
    set_streaming();
    gm::window_set_caption(store.window_title);
    weaponArrayScript(store.weaponArray, store.weapons, store);
    gm::room_speed_set(60);
    store.custom_id = gm::ds_list_create();
    store.custom_id_used = gm::ds_list_create();
    store.rooms_layer = gm::layer_create(0, "roomTileLayer");
    // Runs last so that the adjustments are not overwritten by the defaults; the test matters
    // because calling an empty std::function throws.
    if (overrides()) overrides()(store);
}
