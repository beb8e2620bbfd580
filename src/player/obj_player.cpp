#include "player/obj_player.h"

#include "startup/myglobal_store.h"
#include "startup/object_indices.h"
#include "runtime/objects.h"

void obj_player::create() {
    myglobal_store& mg = myglobal;
    if (mg.player_already_active == 1) instance_destroy();
    mg.player_already_active = 1;
}

void define_obj_player() {
    gm::define_object<obj_player>({.index = obj_index::obj_player, .name = "obj_player"});
}
