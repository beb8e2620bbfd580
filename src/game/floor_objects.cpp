/*
 * Runs the define functions of the floor's objects, then fills in floor_rebuild.
 */
#include "game/floor_objects.h"

#include "devtools/obj_debug_screenmover.h"
#include "devtools/obj_debug_text_keys.h"
#include "devtools/obj_path_walker.h"
#include "inventory/obj_ground_item.h"
#include "inventory/obj_inventory.h"
#include "level/generator/camera_modes.h"
#include "level/generator/obj_generate_level.h"
#include "level/generator/restart_level.h"
#include "level/population/population_objects.h"
#include "player/obj_player_stats.h"
#include "player/player_objects.h"
#include "startup/floor_rebuild.h"

void define_floor_objects() {
    define_obj_generate_level();
    define_obj_debug_screenmover();
    define_obj_path_walker();
    define_obj_player_stats();
    define_obj_debug_text_keys();
    define_obj_inventory();
    define_player_objects();
    define_obj_ground_item();
    define_obj_change_screensize();
    define_population_objects();
    // Code that includes only startup/floor_rebuild.h can restart or tear down a floor through
    // these two entries, without depending on the generator; they are set only once this function
    // has run.
    floor_rebuild = {.restart_level = restart_level, .tear_down_floor = tear_down_floor};
}
