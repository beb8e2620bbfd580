#include "frontend/frontend_objects.h"

#include "frontend/obj_fade.h"
#include "frontend/obj_title.h"
#include "frontend/obj_weapon_info.h"
#include "frontend/pause_screen.h"
#include "frontend/room_cfade.h"
#include "frontend/title_companions.h"
#include "runtime/objects.h"
#include "startup/object_indices.h"

void define_frontend_objects() {
    // The title keeps its screen and settings through the fades' restarts of its room.
    gm::define_object<obj_title>(
        {.index = obj_index::obj_title, .name = "obj_title", .persistent = true});
    define_room_cfade();
    define_title_companions();
    define_weapon_info();
    define_pause_screen();
    define_fade();
}
