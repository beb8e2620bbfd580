/*
 * Fills the room table with the three fixed rooms and holds the code that leads from one to the
 * next. The boot room seeds the random state and asks for the title room, which passes straight on
 * to the start room when display_title_screen is 0.
 */
#include "startup/rooms_table.h"

#include "runtime/rooms.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"
#include "startup/random_seed.h"

void rm_init_creation_code() {
    set_seed();
    gm::room_goto(room_index::rm_title);
}

void rm_title_creation_code() {
    // Reads the store, so the defaults from myglobal_create must be in place by now. With any
    // value but 0 no room change is requested here.
    if (myglobal.display_title_screen == 0) gm::room_goto(room_index::rm_start);
}

namespace {

gm::RoomDef boot_room(const char* name, std::vector<gm::PlacedInstance> instances,
                      std::function<void()> creation_code) {
    gm::RoomDef def;
    def.name = name;
    def.instances = std::move(instances);
    def.creation_code = std::move(creation_code);
    return def;
}

}  // namespace

void define_boot_rooms() {
    // The store first: the global set-up writes the weapon table into it.
    gm::room_define(room_index::rm_init, boot_room("rm_init",
                                                   {{obj_index::myglobal, 0, 0},
                                                    {obj_index::obj_init_globals, 0, 0},
                                                    {obj_index::obj_loader, 0, 0}},
                                                   rm_init_creation_code));
    gm::room_define(room_index::rm_title, boot_room("rm_title", {{obj_index::obj_title, 0, 0}},
                                                    rm_title_creation_code));
    // The empty braces mean no creation code; the placed obj_start_createroom does this room's
    // work.
    gm::room_define(room_index::rm_start,
                    boot_room("rm_start", {{obj_index::obj_start_createroom, 0, 0}}, {}));
}
