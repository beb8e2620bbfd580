/*
 * Walks the floor block by block and sets the usable flag from the block's kind, using the
 * generator's shared position variables for the walk.
 */
#include "level/generator/level_grids.h"

#include "startup/myglobal_store.h"
#include "level/generator/obj_generate_level.h"
#include "runtime/ds_grid.h"
#include "runtime/number_text.h"

void double_check_flip_unavailable(obj_generate_level& self) {
    myglobal_store& mg = myglobal;
    self.rooms_across = mg.rooms_across;
    self.rooms_down = mg.rooms_down;
    // row and column belong to the generator and end at rooms_down and rooms_across, so a caller
    // must set them again before working on a block.
    for (self.row = 0; self.row < self.rooms_down; ++self.row) {
        for (self.column = 0; self.column < self.rooms_across; ++self.column) {
            const int c = self.column.to_int(), r = self.row.to_int();
            // The kind, number and flag read here stay in the generator after the pass, holding
            // the values of the last block.
            self.current_screen_room_or_corridor =
                gm::to_real(gm::ds_grid_get(mg.screen_room_or_corridor, c, r));
            self.current_screen_block = gm::to_real(gm::ds_grid_get(mg.screen_block_number, c, r));
            self.room_usable = gm::to_real(gm::ds_grid_get(mg.screen_room_useable, c, r));
            if (self.current_screen_room_or_corridor == 1)
                gm::ds_grid_set(mg.screen_room_useable, c, r, 1);
            else if (self.current_screen_room_or_corridor == 2)
                gm::ds_grid_set(mg.screen_room_useable, c, r, 0);
        }
    }
}
