/*
 * Tries a two-row table in order for the block being stocked, each try drawing an inner tile,
 * comparing the store's count with the scaled quota, drawing a chance, and then creating,
 * registering and counting the instance.
 */
#include "level/population/character_placers.h"

#include "startup/myglobal_store.h"
#include "level/population/floor_stocker.h"
#include "level/population/block_tests.h"
#include "runtime/random.h"
#include "runtime/world.h"
#include "startup/instance_registry.h"
#include "startup/object_indices.h"

namespace {

using mg = myglobal_store;
constexpr quota_placer character_placers[] = {
    {obj_index::obj_enemy_room1, &mg::level0EnemyOne, &mg::level0maxEnemyOne},      // add_random_enemy_one
    {obj_index::obj_goodguy_room1, &mg::level0GoodGuyOne, &mg::level0maxGoodGuyOne},  // add_random_goodguy_one
};

void add_random_character(floor_stocker& self, const quota_placer& character) {
    myglobal_store& store = myglobal;
    if (!usable_north_room_spot(self)) return;
    // The product is not rounded: a quota of 3 at a gamepercentage of 0.5 gives 1.5, so counts 0
    // and 1 pass and two can stand.
    if (!(store.*character.count < store.*character.quota * store.gamepercentage)) return;
    self.more_random = gm::irandom(10);
    if (!(self.more_random > 5)) return;
    self.objld = gm::instance_create_depth(spot_x(self), spot_y(self), 0, character.object);
    assign_id(self.objld);
    store.*character.count += 1;
}

}  // namespace

void add_random_npcs(floor_stocker& self) {
    const myglobal_store& store = myglobal;
    // Tested before any draw, so a border block uses no random numbers. With rooms_across at 5,
    // columns 0 to 3 pass and 4 does not.
    if (!(self.column_instances < store.rooms_across - 1)) return;
    if (!(self.row_instances < store.rooms_down - 1)) return;
    for (const quota_placer& character : character_placers) add_random_character(self, character);
}
