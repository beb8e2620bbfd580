/*
 * Puts the player into the first block that passes every test, using a flag in the global store to
 * make later calls return at once.
 */
#include "level/population/population.h"

#include "startup/instance_registry.h"
#include "startup/myglobal_store.h"
#include "level/population/floor_stocker.h"
#include "startup/object_indices.h"
#include "runtime/random.h"
#include "runtime/world.h"

void add_instances_players(floor_stocker& self) {
    myglobal_store& mg = myglobal;
    if (mg.player_already_active != 0) return;
    if (self.current_screen_room_or_corridor != 1) return;
    // Keeps the player out of the first block column and the first block row.
    if (!(self.column_instances > 0 && self.row_instances > 0)) return;
    // Block numbers 7 to 15 qualify.
    if (!(self.current_screen_block > 6 && self.current_screen_block < 16)) return;
    self.blockcolumn = gm::irandom_range(2, 9);
    self.blockrow = gm::irandom_range(2, 9);
    // Relies on baseroomsize having been set on the stocker before this call.
    const gm::real x = self.column_instances * self.baseroomsize + self.blockcolumn * 32;
    const gm::real y = self.row_instances * self.baseroomsize + self.blockrow * 32;
    self.objld = gm::instance_create_depth(x, y, 0, obj_index::obj_player);
    assign_id(self.objld);
    // Stands on exactly the same pixel as the player, and objld ends up holding this second id.
    self.objld = gm::instance_create_depth(x, y, 0, obj_index::obj_realplayer_debug);
    assign_id(self.objld);
    mg.player_already_active = 1;
}

void add_lighting_instances() {}

void add_controller_instances() {}
