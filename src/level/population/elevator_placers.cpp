/*
 * Places at most one elevator per call, choosing the kind by comparing how many of each the store
 * has counted. One routine serves both kinds, with a constant record telling it which object to
 * create and which store variables to use. A successful placement raises the count and records
 * where it happened, and that record decides which later blocks are refused.
 */
#include "level/population/elevator_placers.h"

#include "startup/myglobal_store.h"
#include "level/population/floor_stocker.h"
#include "level/population/block_tests.h"
#include "runtime/random.h"
#include "runtime/world.h"
#include "startup/instance_registry.h"
#include "startup/object_indices.h"

namespace {

using mg = myglobal_store;

// Everything that differs between the two kinds. The counts and the prev values are pointers to
// store members, so they outlast a single block's try.
struct elevator_placer {
    int object;
    bool needs_floor_above_first;
    gm::real mg::*count;
    gm::real mg::*quota;
    gm::real mg::*prev_screen_block;
    gm::real mg::*prev_row_instances;
    gm::real mg::*prev_column_instances;
};

constexpr elevator_placer elevator_up = {obj_index::obj_elevator_up,     false,
                                         &mg::level0ElevatorsUp,         &mg::level0maxElevatorsUp,
                                         &mg::up_prev_screen_block,      &mg::up_prev_row_instances,
                                         &mg::up_prev_column_instances};
constexpr elevator_placer elevator_down = {obj_index::obj_elevator_down,    true,
                                           &mg::level0ElevatorsDown,        &mg::level0maxElevatorsDown,
                                           &mg::down_prev_screen_block,     &mg::down_prev_row_instances,
                                           &mg::down_prev_column_instances};

void add_random_elevator(floor_stocker& self, const elevator_placer& e) {
    myglobal_store& store = myglobal;
    if (!north_and_more(self.current_screen_block)) return;
    if (self.current_screen_room_or_corridor != 1) return;
    // On level 1 this refuses the down elevator, so once the counts are up 1 and down 0, no
    // further elevator of either kind is placed.
    if (e.needs_floor_above_first && !(store.level >= 2)) return;
    self.blockrow = 1;
    self.side = gm::choose({gm::real(1), gm::real(2)});
    // Both ranges include their ends, so tile columns 5 to 7 are never drawn.
    self.blockcolumn = self.side == 1 ? gm::irandom_range(2, 4) : gm::irandom_range(8, 9);
    if (!(store.*e.count < store.*e.quota)) return;
    self.more_random = gm::irandom(10);
    if (!(self.more_random > 5)) return;
    // All three must differ. After an elevator in block kind 7 at row 1, column 2, a block of kind
    // 12 at row 3, column 2 is refused for its column alone.
    if (!(self.current_screen_block != store.*e.prev_screen_block && self.row_instances != store.*e.prev_row_instances &&
          self.column_instances != store.*e.prev_column_instances))
        return;
    self.objld = gm::instance_create_depth(spot_x(self), spot_y(self), 0, e.object);
    assign_id(self.objld);
    store.*e.count += 1;
    // Written only after a placement, so a refused block does not change what the next one is
    // compared with.
    store.*e.prev_screen_block = self.current_screen_block;
    store.*e.prev_row_instances = self.row_instances;
    store.*e.prev_column_instances = self.column_instances;
}

}  // namespace

void add_random_elevators(floor_stocker& self) {
    myglobal_store& store = myglobal;
    // Both counts are read before anything is placed. Counts 0 and 0 try up, 1 and 0 try down, and
    // 1 and 1 try neither.
    const gm::real up = store.level0ElevatorsUp, down = store.level0ElevatorsDown;
    store.elevators_plotting = 1;
    if (up < down || up == 0) add_random_elevator(self, elevator_up);
    else if (up > down) add_random_elevator(self, elevator_down);
}
