/*
 * Answers the placers' questions about a block and turns a chosen tile into pixels.
 * usable_north_room_spot checks the current block's number, kind and usable flag, then leaves a
 * random tile in blockrow and blockcolumn, from which spot_x and spot_y work out the position.
 */
#include "level/population/block_tests.h"

#include "startup/myglobal_store.h"
#include "level/population/floor_stocker.h"
#include "runtime/ds_grid.h"
#include "runtime/random.h"

namespace {

// last is one past the end, so an empty list matches nothing.
bool any_equal(gm::real value, const int* first, const int* last) {
    for (; first != last; ++first)
        if (value == *first) return true;
    return false;
}

}  // namespace

bool one_of(gm::real value, std::initializer_list<int> numbers) {
    return any_equal(value, numbers.begin(), numbers.end());
}

bool one_of(gm::real value, const std::vector<int>& numbers) {
    return any_equal(value, numbers.data(), numbers.data() + numbers.size());
}

bool north_and_more(gm::real block_number) { return one_of(block_number, {5, 6, 7, 11, 12, 13}); }

bool block_usable(gm::real column, gm::real row) {
    return gm::ds_grid_get(myglobal.screen_room_useable, column.to_int(), row.to_int()) == gm::Value(1);
}

gm::real spot_x(const floor_stocker& self) {
    // Block column 2 with a baseroomsize of 384 and tile 5 gives 768 + 160 = 928, the tile's left
    // edge.
    return self.column_instances * self.baseroomsize + self.blockcolumn * 32;
}

gm::real spot_y(const floor_stocker& self) { return self.row_instances * self.baseroomsize + self.blockrow * 32; }

bool usable_north_room_spot(floor_stocker& self) {
    if (!north_and_more(self.current_screen_block)) return false;
    if (self.current_screen_room_or_corridor != 1) return false;
    if (!block_usable(self.column_instances, self.row_instances)) return false;
    // Tiles run from 0 to 11, so 2 to 9 keeps two tiles clear on each side. A refused block draws
    // nothing and leaves the old spot; drawing the column first would change the spots a given
    // seed produces.
    self.blockrow = gm::irandom_range(2, 9);
    self.blockcolumn = gm::irandom_range(2, 9);
    return true;
}
