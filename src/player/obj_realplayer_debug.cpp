/*
 * Lets one obj_realplayer_debug live at a time: Create reads player_active in the store, destroys
 * the new instance if it is 1, then sets it.
 */
#include "player/obj_realplayer_debug.h"

#include "startup/myglobal_store.h"
#include "startup/object_indices.h"
#include "runtime/objects.h"

void obj_realplayer_debug::create() {
    myglobal_store& mg = myglobal;
    if (mg.player_active == 1) instance_destroy();
    mg.player_active = 1;
}

void define_obj_realplayer_debug() {
    gm::define_object<obj_realplayer_debug>({.index = obj_index::obj_realplayer_debug,
                                             .name = "obj_realplayer_debug"});
}
