/*
 * Clears a floor away and starts the next by creating a new generator. Teardown removes the tile
 * layer, the instances, the path grid and the block grids, then zeroes the per-floor counts in the
 * store. Stocking happens while the new generator is being created, so the counts must be zero by
 * then. The old generator is among the instances destroyed, so a caller running on it must not
 * count on it afterwards.
 */
#include "level/generator/restart_level.h"

#include "startup/myglobal_store.h"
#include "startup/object_indices.h"
#include "level/population/door_counts.h"
#include "startup/object_indices.h"
#include "runtime/ds.h"
#include "runtime/ds_grid.h"
#include "runtime/layers.h"
#include "runtime/mp_grid.h"
#include "runtime/world.h"

namespace {

// The objects whose instances belong to a floor, in the order they go.
constexpr int floor_objects[] = {
    obj_index::obj_realplayer_debug, obj_index::obj_enemy_room1,   obj_index::obj_player,
    obj_index::obj_generate_level,   obj_index::obj_init_globals,  obj_index::obj_allKeys,
    obj_index::obj_allDoors,         obj_index::obj_all_weapons,   obj_index::obj_good_bad_boxes,
    obj_index::obj_elevator_up,      obj_index::obj_elevator_down, obj_index::obj_box_bad,
    obj_index::obj_turret_parent,    obj_index::obj_windows_parent, obj_index::obj_furniture_parent,
    // Also the floor's own though the families above leave them out.
    obj_index::obj_goodguy_room1,    obj_index::obj_turretData,    obj_index::obj_projectile,
    // Shots, bombs, grenades, fragments, explosions and the particle stream.
    obj_index::obj_weapon_flight,
};

// The check lets teardown run when a grid was never made or has already gone, since the handles in
// the store are not cleared.
void destroy_grid(int grid) {
    if (gm::ds_grid_exists(grid)) gm::ds_grid_destroy(grid);
}

}  // namespace

void tear_down_floor() {
    myglobal_store& mg = myglobal;
    if (gm::layer_exists(mg.rooms_layer)) gm::layer_destroy(mg.rooms_layer);
    // Emptied now but destroyed only after the instances, so the path grid still exists while they
    // go.
    if (gm::mp_grid_exists(mg.playinglevel_grid)) gm::mp_grid_clear_all(mg.playinglevel_grid);
    mg.player_active = 0;
    mg.player_already_active = 0;
    mg.bad_route_found = 0;

    for (int obj : floor_objects)
        if (gm::object_exists(obj)) gm::instance_destroy(obj);

    if (gm::mp_grid_exists(mg.playinglevel_grid)) gm::mp_grid_destroy(mg.playinglevel_grid);
    destroy_grid(mg.whole_screen_grid);
    destroy_grid(mg.screen_block_number);
    destroy_grid(mg.screen_room_or_corridor);
    destroy_grid(mg.doorplacement);
    destroy_grid(mg.screen_room_useable);

    // The counts are zeroed after the instances have gone, so a change made to them during the
    // destruction does not carry over.
    mg.level0ElevatorsUp = 0;
    mg.level0ElevatorsDown = 0;
    mg.level0EnemyOne = 0;
    mg.level0EnemyTwo = 0;
    mg.level0GoodGuyOne = 0;
    mg.level1EnemyOne = 0;
    mg.level1EnemyTwo = 0;
    mg.level0Pistol = 0;
    mg.level0RPG = 0;
    mg.level0Flamethrower = 0;
    mg.level0Frostthrower = 0;
    mg.level0TimedBomb = 0;
    mg.level0Chucker = 0;
    mg.turretsInRoom = 0;
    mg.level0FixedEnemyOne = 0;
    mg.level0keysYellow = 0;
    mg.level0plottedkeysYellow = 0;
    mg.level0keysGreen = 0;
    mg.level0plottedkeysGreen = 0;
    mg.level0keysRed = 0;
    mg.level0plottedkeysRed = 0;
    mg.level0keysBlue = 0;
    mg.level0plottedkeysBlue = 0;
    mg.level1keysYellow = 0;
    mg.level1keysGreen = 0;
    mg.level1keysRed = 0;
    mg.level1keysBlue = 0;
    reset_door_count();
}

void restart_level() {
    // The teardown must come first: the new generator writes its handles into the same store
    // fields, so the old grids could no longer be found and the new ones would be destroyed
    // instead.
    tear_down_floor();
    gm::instance_create_depth(0, 0, 0, obj_index::obj_generate_level);
}
