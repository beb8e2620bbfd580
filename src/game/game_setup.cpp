#include "game/game_setup.h"

#include "devtools/lighting/lighting_test_room.h"

#include "devtools/devtools_test_rooms.h"
#include "frontend/frontend_objects.h"
#include "inventory/inventory_demo_room.h"
#include "game/floor_objects.h"
#include "runtime/scripts.h"
#include "score/score_objects.h"
#include "startup/display_text.h"
#include "startup/object_indices.h"
#include "startup/rooms_table.h"
#include "startup/startup_objects.h"

namespace {

void define_startup_scripts() {
    // The models are part of the program, so there is nothing to load.
    gm::script_define(script_index::load_gamemodels, "load_gamemodels",
                      [](gm::Instance&, const std::vector<gm::Value>&) { return gm::Value(0); });
}

}  // namespace

void game_register() {
    define_startup_objects();
    define_display_text_object();
    define_floor_objects();
    define_frontend_objects();
    define_score_objects();
    define_devtools_objects();
    define_startup_scripts();
    define_boot_rooms();
    define_inventory_demo();   // after the boot rooms: it takes the next room number
    define_lighting_test();
}
