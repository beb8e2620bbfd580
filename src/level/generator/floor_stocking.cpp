/*
 * Fills a repaired floor in stages: players, route checks, a fresh stamping of the blocks,
 * floor-wide placers, then the placers that work block by block. A stage may replace the build
 * with a new one, so the code checks for that between stages and inside the block passes. The
 * elevator check comes last, when the placers have run, and decides whether the floor is accepted
 * or built again.
 */
#include "level/generator/floor_stocking.h"

#include "level/generator/block_stamping.h"
#include "level/generator/level_grids.h"
#include "level/generator/obj_generate_level.h"
#include "level/generator/reachability.h"
#include "level/generator/restart_level.h"
#include "level/population/placers.h"
#include "level/population/population.h"
#include "runtime/console.h"
#include "runtime/dialogs.h"
#include "runtime/ds_grid.h"
#include "runtime/number_text.h"
#include "runtime/random.h"
#include "runtime/rooms.h"
#include "startup/level_grid_queries.h"
#include "startup/myglobal_store.h"

namespace {

// One pass over every block, row by row; fn runs for each usable room block.
template <class F>
void stock_pass(obj_generate_level& self, F&& fn) {
    myglobal_store& mg = myglobal;
    self.baseroomsize = 384;
    self.rooms_across = mg.rooms_across;
    self.rooms_down = mg.rooms_down;
    // One run, so fn sees each usable room block once.
    self.times_to_run = 1;
    for (self.dump_runs = 0; self.dump_runs < self.times_to_run; ++self.dump_runs) {
        for (self.row_instances = 0; self.row_instances < self.rooms_down; ++self.row_instances) {
            for (self.column_instances = 0; self.column_instances < self.rooms_across; ++self.column_instances) {
                const int c = self.column_instances.to_int(), r = self.row_instances.to_int();
                self.current_screen_room_or_corridor = gm::to_real(gm::ds_grid_get(mg.screen_room_or_corridor, c, r));
                self.current_screen_block = gm::to_real(gm::ds_grid_get(mg.screen_block_number, c, r));
                self.room_usable = gm::to_real(gm::ds_grid_get(mg.screen_room_useable, c, r));
                // Corridors (2) and blanked blocks (0) are passed over. fn takes no arguments; the
                // current block is in column_instances and row_instances.
                if (self.room_usable == 1 && self.current_screen_room_or_corridor == 1) fn();
                // fn may have started another build, so this leaves all the loops at once.
                if (self.superseded()) return;
            }
        }
    }
}

// The restart limit is tested as well because a build that gives up has no successor to supersede
// it.
bool build_is_over(const obj_generate_level& self) { return self.superseded() || restart_limit_reached(); }

}  // namespace

// Stamps blocks again from the kind and number now in the grids, so that changes made to those
// grids by earlier steps show in the tiles.
void make_sure_corridoors_are_corridors(obj_generate_level& self) {
    myglobal_store& mg = myglobal;
    self.baseroomsize = mg.room_sizes;
    self.rooms_across = mg.rooms_across;
    self.rooms_down = mg.rooms_down;
    for (self.row = 0; self.row < self.rooms_down; ++self.row) {
        for (self.column = 0; self.column < self.rooms_across; ++self.column) {
            const int c = self.column.to_int(), r = self.row.to_int();
            self.room_or_corridor = gm::to_real(gm::ds_grid_get(mg.screen_room_or_corridor, c, r));
            self.baseroomnumber = gm::to_real(gm::ds_grid_get(mg.screen_block_number, c, r));
            // Numbers 1 to 15 qualify; block 0 and blanked blocks, whose kind is 0, keep what they
            // have.
            if ((self.room_or_corridor == 1 || self.room_or_corridor == 2) && self.baseroomnumber > 0 &&
                self.baseroomnumber < 16) {
                delete_tiles_x_y(self, c, r);
                display_room_block(self);
            }
        }
    }
}

void add_instances(obj_generate_level& self) {
    stock_pass(self, [&self] { add_instances_players(self); });
    all_routes_available(self);
    if (build_is_over(self)) return;
    double_check_flip_unavailable(self);
    make_sure_corridoors_are_corridors(self);
    for (placer p : floor_wide_placers()) p(self);
    stock_pass(self, [&self] {
        // The check follows each placer, not just each block, so that the remaining ones don't add
        // to a build that has been replaced.
        for (placer p : block_placers()) {
            p(self);
            if (self.superseded()) return;
        }
    });
    if (build_is_over(self)) return;
    if (check_elevators()) floor_passed();
}

// Level 1 needs an elevator up, and higher levels need one each way: level 3 with one up and none
// down fails. True means accepted; a failed floor returns false whether it is rebuilt or the game
// ends, so the caller doesn't mark it passed.
bool check_elevators() {
    myglobal_store& mg = myglobal;
    // Every floor is held to it, also one on which no elevator placer ever ran: a floor
    // without its way out is never accepted.
    gm::show_debug_message("Up Elevators Instances=" + gm::string(mg.level0ElevatorsUp));
    gm::show_debug_message("Down Elevators Instances=" + gm::string(mg.level0ElevatorsDown));
    const bool upper_floor = mg.level > 1;
    const bool fails = upper_floor ? (mg.level0ElevatorsDown < 1 || mg.level0ElevatorsUp < 1)
                                   : (mg.level == 1 && mg.level0ElevatorsUp == 0);
    if (!fails) return true;
    // True allows another attempt. The old stage is cleared before the restart, and the new seed
    // keeps the next floor from repeating the same draws.
    if (count_failed_floor()) {
        clear_stage_and_level_cell();
        gm::randomize();
        restart_level();
        return false;
    }
    if (upper_floor) {
        gm::show_debug_message("10 or more restarts, exiting @ myglobal.level > 1 && "
                               "(myglobal.level0ElevatorsDown == 0 || myglobal.level0ElevatorsUp == 0");
    } else {
        gm::show_debug_message("10 or more restarts, exiting");
        gm::show_debug_message("Ended Here-Level/level0ElevatorsUp/level0ElevatorsDown" + gm::string(mg.level) +
                               "/" + gm::string(mg.level0ElevatorsUp) + "/" +
                               gm::string(mg.level0ElevatorsDown));
    }
    // Reached when no attempts are left: the player gets the message, then the game closes.
    gm::show_message("10 or more restarts, exiting");
    gm::game_end();
    return false;
}

