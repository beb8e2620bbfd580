/*
 * Gives each weapon in the table one try in the block being stocked, passing through the room
 * test, the quota, a chance and a free-spot test before the pick-up is created. The count in the
 * global store carries over from block to block and closes a weapon once its quota is met.
 */
#include "level/population/weapon_placers.h"

#include "startup/myglobal_store.h"
#include "level/population/floor_stocker.h"
#include "level/population/block_tests.h"
#include "runtime/random.h"
#include "runtime/world.h"
#include "startup/instance_registry.h"
#include "startup/object_indices.h"

namespace {

using mg = myglobal_store;
constexpr quota_placer weapon_placers[] = {
    {obj_index::obj_pistol, &mg::level0Pistol, &mg::level0maxPistol},
    {obj_index::obj_rpg, &mg::level0RPG, &mg::level0maxRPG},
    {obj_index::obj_flamethrower, &mg::level0Flamethrower, &mg::level0maxFlamethrower},
    {obj_index::obj_frostthrower, &mg::level0Frostthrower, &mg::level0maxFrostthrower},
    {obj_index::obj_timedbomb, &mg::level0TimedBomb, &mg::level0maxTimedBomb},
    {obj_index::obj_chucker, &mg::level0Chucker, &mg::level0maxChucker},
};

void add_random_weapon(floor_stocker& self, const quota_placer& weapon) {
    myglobal_store& store = myglobal;
    if (!usable_north_room_spot(self)) return;
    // The quota is used as it stands, without the gamepercentage factor that keys and characters
    // apply: a quota of 1 allows one pick-up.
    if (!(store.*weapon.count < store.*weapon.quota)) return;
    self.more_random = gm::irandom(10);
    if (!(self.more_random > 5)) return;
    self.my_x = spot_x(self);
    self.my_y = spot_y(self);
    // Anything already standing there blocks the pick-up, including one placed earlier in this
    // same loop. The quota is not touched, so a later block can try again.
    if (self.place_meeting(self.my_x, self.my_y, gm::all)) return;
    self.objld = gm::instance_create_depth(self.my_x, self.my_y, 0, weapon.object);
    // A pick-up of a weapon collected before removes itself, and is registered and counted all
    // the same.
    assign_id(self.objld);
    store.*weapon.count += 1;
}

}  // namespace

void add_random_weapons(floor_stocker& self) {
    for (const quota_placer& weapon : weapon_placers) add_random_weapon(self, weapon);
}
