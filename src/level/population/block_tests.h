#pragma once
// Tests and positions the placers share.

#include <initializer_list>
#include <vector>

#include "runtime/real.h"
#include "startup/myglobal_store.h"

class floor_stocker;

// One row of a placer table: the object placed, and the store's count of it on this floor
// and its quota.
struct quota_placer {
    int object;
    gm::real myglobal_store::*count;
    gm::real myglobal_store::*quota;
};

// True when value equals one of the numbers (the runtime's comparison).
bool one_of(gm::real value, std::initializer_list<int> numbers);
bool one_of(gm::real value, const std::vector<int>& numbers);
// The blocks that open to the north and to one or two further sides: where keys, weapon
// pick-ups, characters and elevators go.
bool north_and_more(gm::real block_number);
// The usability cell of block (column, row), both cut to whole numbers, equals 1.
bool block_usable(gm::real column, gm::real row);
// The opening of the key, weapon and character placers: true when the block being stocked
// opens north and more, is a room and is usable; then draws its spot (blockrow, then
// blockcolumn, each 2 to 9). Draws nothing when it is false.
bool usable_north_room_spot(floor_stocker& self);
// The room pixels of tile (blockcolumn, blockrow) of the block being stocked.
gm::real spot_x(const floor_stocker& self);
gm::real spot_y(const floor_stocker& self);
