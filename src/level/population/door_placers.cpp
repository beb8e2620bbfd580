#include "level/population/door_placers.h"

#include "startup/myglobal_store.h"
#include "level/population/floor_stocker.h"
#include "level/population/block_tests.h"
#include "runtime/ds_grid.h"
#include "runtime/random.h"
#include "runtime/world.h"
#include "startup/instance_registry.h"
#include "startup/object_indices.h"

namespace {

enum class door_family { EW, SW };

struct door_placer {
    door_family family;
    int object;
    gm::real myglobal_store::*count;
    gm::real myglobal_store::*cap;
};

using mg = myglobal_store;
constexpr door_placer door_placers[] = {
    {door_family::EW, obj_index::obj_locked_door_EW_Yellow, &mg::level0doorsYellowEW, &mg::level0maxdoorsYellowEW},
    {door_family::EW, obj_index::obj_locked_door_EW_Green, &mg::level0doorsGreenEW, &mg::level0maxdoorsGreenEW},
    {door_family::EW, obj_index::obj_locked_door_EW_Red, &mg::level0doorsRedEW, &mg::level0maxdoorsRedEW},
    {door_family::EW, obj_index::obj_locked_door_EW_Blue, &mg::level0doorsBlueEW, &mg::level0maxdoorsBlueEW},
    {door_family::SW, obj_index::obj_locked_door_SW_Yellow, &mg::level0doorsYellowSW, &mg::level0maxdoorsYellowSW},
    {door_family::SW, obj_index::obj_locked_door_SW_Green, &mg::level0doorsGreenSW, &mg::level0maxdoorsGreenSW},
    {door_family::SW, obj_index::obj_locked_door_SW_Red, &mg::level0doorsRedSW, &mg::level0maxdoorsRedSW},
    {door_family::SW, obj_index::obj_locked_door_SW_Blue, &mg::level0doorsBlueSW, &mg::level0maxdoorsBlueSW},
};

// EW doors: the blocks with a north or south opening; the door stands on tile column 5, on
// row 1 in the north opening or row 11 in the south one. False when the block has neither.
bool choose_ew_tile(floor_stocker& self) {
    const gm::real block = self.current_screen_block;
    if (!one_of(block, {1, 3, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15})) return false;
    self.c_top = gm::choose({gm::real(1), gm::real(2)});
    self.ts = 1;
    self.bs = 11;
    self.blockcolumn = 5;
    if (one_of(block, {1, 5, 7, 12})) self.blockrow = self.ts;
    else if (one_of(block, {3, 8, 10, 14})) self.blockrow = self.bs;
    else self.blockrow = self.c_top == 1 ? self.ts : self.bs;
    return true;
}

// SW doors: the blocks with a west or east opening; the door stands on tile row 5, on
// column 1 in the west opening or column 11 in the east one.
bool choose_sw_tile(floor_stocker& self) {
    const gm::real block = self.current_screen_block;
    if (!one_of(block, {2, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15})) return false;
    self.c_side = gm::choose({gm::real(1), gm::real(2)});
    self.ls = 1;
    self.rs = 11;
    self.blockrow = 5;
    if (one_of(block, {2, 5, 8, 11})) self.blockcolumn = self.rs;
    else if (one_of(block, {4, 7, 10, 13})) self.blockcolumn = self.ls;
    else self.blockcolumn = self.c_side == 1 ? self.ls : self.rs;
    return true;
}

void add_random_door(floor_stocker& self, const door_placer& door) {
    myglobal_store& store = myglobal;
    if (!(door.family == door_family::EW ? choose_ew_tile(self) : choose_sw_tile(self))) return;
    const int column = self.column_instances.to_int(), row = self.row_instances.to_int();
    if (!block_usable(self.column_instances, self.row_instances)) return;
    if (gm::ds_grid_get(store.doorplacement, column, row) != gm::Value(0)) return;
    if (!(store.*door.count < store.*door.cap * store.gamepercentage)) return;
    self.more_random = gm::irandom(store.door_high_random_value);
    if (!(self.more_random > store.door_min_random_value)) return;
    self.objld = gm::instance_create_depth(spot_x(self), spot_y(self), 0, door.object);
    // A door that removed itself still takes the block and counts.
    assign_id(self.objld);
    gm::ds_grid_set(store.doorplacement, column, row, 1);
    store.*door.count += 1;
}

}  // namespace

void add_random_doors(floor_stocker& self) {
    for (const door_placer& door : door_placers) add_random_door(self, door);
}
