/*
 * Turns a laid-out floor into a finished one. The edge repairs stamp blocks again, so they precede
 * stocking, and the door steps follow it because they look up doors already placed.
 */
#include "level/generator/floor_finishing.h"

#include "level/generator/edge_repairs.h"
#include "startup/myglobal_store.h"
#include "level/generator/obj_generate_level.h"
#include "startup/object_indices.h"
#include "level/generator/floor_stocking.h"
#include "runtime/maths.h"
#include "runtime/mp_grid.h"
#include "runtime/objects.h"
#include "runtime/world.h"
#include "startup/generation_timer.h"
#include "world/locked_doors.h"

void clean_up_and_add_extras_to_level(obj_generate_level& self) {
    tidy_edges(self);
    add_instances(self);
    // Stocking can start the level over; a build that has been replaced must not go on to doors,
    // counter and timer.
    if (self.superseded()) return;
    change_floor_to_wall_based_on_door_ew(self);
    change_floor_to_wall_based_on_door_sw();
    // The second test prevents a duplicate counter when one already exists.
    if (gm::object_exists(obj_index::obj_coin_total) && !gm::instance_exists(obj_index::obj_coin_total))
        gm::instance_create_depth(0, 0, -10, obj_index::obj_coin_total);
    end_timer_output(myglobal);
}

void change_floor_to_wall_based_on_door_ew(obj_generate_level& self) {
    const int grid = myglobal.playinglevel_grid;
    // Slot 0 is a filler, so that ew can index the doors from 1 to 4.
    self.ew_door_instance = {0, obj_index::obj_locked_door_EW_Yellow, obj_index::obj_locked_door_EW_Green,
                             obj_index::obj_locked_door_EW_Red, obj_index::obj_locked_door_EW_Blue};
    for (self.ew = 1; self.ew <= 4; ++self.ew) {
        const int door = self.ew_door_instance[static_cast<size_t>(self.ew.to_int())];
        self.enemy.clear();
        for (self.i = 0; self.i < gm::instance_number(door); ++self.i)
            self.enemy.push_back(gm::instance_find(door, self.i.to_int()));
        // i still holds the number of doors found by the loop above.
        for (self.j = 0; self.j < self.i; ++self.j) {
            const gm::Instance* inst = gm::world().find(self.enemy[static_cast<size_t>(self.j.to_int())]);
            if (!inst) continue;
            // Pixels to path cells: a door at x 100 gives 100 div 32 = 3, so cells 3 and 4 are
            // blocked.
            self.lockx = gm::div(gm::real(inst->x.to_int()), 32);
            self.locky = gm::div(gm::real(inst->y.to_int()), 32);
            gm::mp_grid_add_cell(grid, self.lockx.to_int(), self.locky.to_int());
            gm::mp_grid_add_cell(grid, self.lockx.to_int() + 1, self.locky.to_int());
        }
    }
}
