/*
 * Defines the Create events of the loader and the store and registers the start-up classes in the
 * object table. Registration pairs each class with its number from obj_index, the same number by
 * which the boot rooms place its instance.
 */
#include "startup/startup_objects.h"

#include "runtime/objects.h"
#include "runtime/rooms.h"
#include "runtime/scripts.h"
#include "startup/global_store.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace {

// An object without sprite, parent or collisions.
gm::ObjectDef plain_object(int index, const char* name, bool persistent = false) {
    gm::ObjectDef def;
    def.index = index;
    def.name = name;
    def.persistent = persistent;
    return def;
}

}  // namespace

void obj_loader::create() {
    // The script runs before the room change is requested, with the loader itself passed as the
    // instance.
    gm::script_execute(script_index::load_gamemodels, *this);
    gm::room_goto_next();
}

// Writes the defaults into the process-wide store, so running this event again would reset values
// changed since.
void myglobal_object::create() { myglobal_create(myglobal); }

void define_startup_objects() {
    namespace index = obj_index;
    gm::define_object<::obj_loader>(plain_object(index::obj_loader, "obj_loader"));
    // Both set-up objects outlive the boot room; nothing creates them again.
    gm::define_object<myglobal_object>(plain_object(index::myglobal, "myglobal", true));
    gm::define_object<::obj_init_globals>(plain_object(index::obj_init_globals, "obj_init_globals", true));
    gm::define_object<::obj_start_createroom>(plain_object(index::obj_start_createroom, "obj_start_createroom"));
}

gm::Value load_model() { return gm::Value(); }
