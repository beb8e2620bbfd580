/*
 * Gives each colour in the table its own try in the block being stocked: a fresh spot, the quota,
 * a chance, then creation and counting. The colours share no state but the stocker's scratch
 * variables, so one colour's refusal does not stop the next.
 */
#include "level/population/key_placers.h"

#include "startup/myglobal_store.h"
#include "level/population/floor_stocker.h"
#include "level/population/block_tests.h"
#include "runtime/random.h"
#include "runtime/world.h"
#include "startup/instance_registry.h"
#include "startup/object_indices.h"

namespace {

using mg = myglobal_store;
constexpr quota_placer key_placers[] = {
    {obj_index::obj_yellow_key, &mg::level0keysYellow, &mg::level0maxkeysYellow},
    {obj_index::obj_green_key, &mg::level0keysGreen, &mg::level0maxkeysGreen},
    {obj_index::obj_red_key, &mg::level0keysRed, &mg::level0maxkeysRed},
    {obj_index::obj_blue_key, &mg::level0keysBlue, &mg::level0maxkeysBlue},
};

void add_random_key(floor_stocker& self, const quota_placer& key) {
    myglobal_store& store = myglobal;
    if (!usable_north_room_spot(self)) return;
    // Checked after the spot is drawn, so a colour whose quota is full still uses two random
    // numbers in a qualifying block.
    if (!(store.*key.count < store.*key.quota * store.gamepercentage)) return;
    self.more_random = gm::irandom(10);
    if (!(self.more_random > 5)) return;
    self.objld = gm::instance_create_depth(spot_x(self), spot_y(self), 0, key.object);
    // A key that removed itself still uses up the colour's quota.
    store.*key.count += 1;
    // Only a key that still exists is registered. The count is raised before this test and does
    // not depend on it.
    if (gm::instance_exists(self.objld)) assign_id(self.objld);
}

}  // namespace

void add_random_keys(floor_stocker& self) {
    for (const quota_placer& key : key_placers) add_random_key(self, key);
}
