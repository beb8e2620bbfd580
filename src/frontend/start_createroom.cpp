// The start room's hand-over: the title ends and the first floor is made.

#include "level/generator/create_room.h"
#include "runtime/world.h"
#include "startup/object_indices.h"
#include "startup/startup_objects.h"

void obj_start_createroom::create() {
    if (gm::instance_exists(obj_index::obj_title))
        gm::with(obj_index::obj_title, [](gm::Instance& title) { title.instance_destroy(); });
    create_room();
}
