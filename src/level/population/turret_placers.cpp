/*
 * Runs through a fixed list of eight spots for one block, where a counter in the global store
 * limits how many spots are tried, not how many turrets stand. A try that passes the quota and the
 * chance first writes the turret's settings into a carrier object, then tests the spot and creates
 * the base. The counter goes back to 0 after the list, ready for the next block.
 */
#include "level/population/turret_placers.h"

#include <vector>

#include "enemies/turrets.h"
#include "startup/myglobal_store.h"
#include "level/population/floor_stocker.h"
#include "level/population/block_tests.h"
#include "runtime/random.h"
#include "runtime/world.h"
#include "startup/instance_registry.h"
#include "startup/object_indices.h"

namespace {

// Angles are in degrees, and each facing angle lies midway between the two sweep limits. That is
// why the left spot runs from 270 to 450 around 360 instead of wrapping at 0.
struct turret_spot {
    const char* label;
    int tile_row, tile_column;
    int angle, sweep_from, sweep_to;
    std::vector<int> blocks;   // empty: every block
};

// add_random_fixed_enemiesTL, TR, BL, BR, TM, BM, LM, RM in the order they are tried. Each
// faces the block's centre; a middle spot only stands in blocks closed on its side.
const std::vector<turret_spot>& turret_spots() {
    // List order decides who gets the tries: with a limit of 2, only the two top corners are
    // tried. Block 15 is in none of the block lists, so it can use only the corners.
    static const std::vector<turret_spot> spots = {
        {"Top Left!", 2, 2, 315, 270, 360, {}},
        {"Top Right!", 2, 10, 225, 180, 270, {}},
        {"Bottom Left!", 10, 2, 45, 0, 90, {}},
        {"Bottom Right!", 10, 10, 135, 90, 180, {}},
        {"Top Down!", 2, 6, 270, 180, 360, {2, 3, 4, 8, 9, 10, 14}},
        {"Bottom Up!", 10, 6, 90, 0, 180, {1, 2, 4, 5, 7, 9, 12}},
        {"Left To Right!", 6, 2, 360, 270, 450, {1, 2, 3, 5, 6, 8, 11}},
        {"Right to Left!", 6, 10, 180, 90, 270, {1, 3, 4, 6, 7, 10, 13}},
    };
    return spots;
}

void fill_carrier(floor_stocker& self, const turret_spot& spot) {
    // Destroying by object index removes every carrier of that type, so they do not pile up from
    // one try to the next.
    if (gm::instance_exists(obj_index::obj_turretData)) gm::instance_destroy(obj_index::obj_turretData);
    self.dataID = gm::instance_create_depth(0, 0, 0, obj_index::obj_turretData);
    obj_turretData* data = gm::find<obj_turretData>(self.dataID);
    if (!data) return;
    data->passed_my_position_disp = spot.label;
    data->passed_my_angle = spot.angle;
    data->passed_my_min_angle = spot.sweep_from;
    data->passed_my_max_angle = spot.sweep_to;
    data->passed_turn_speed = 1;
    data->passed_sight_range = gm::choose({gm::real(200), gm::real(250), gm::real(300)});
    // Half the drawn sight range: 100, 125 or 150.
    data->passed_attack_range = data->passed_sight_range / 2;
}

void add_random_fixed_enemy(floor_stocker& self, const turret_spot& spot) {
    myglobal_store& store = myglobal;
    if (!(store.turretsInRoom < store.maxTurretsPerRoom)) return;
    // A spot that does not fit the block leaves before the counter is raised, so it costs no try.
    if (!spot.blocks.empty() && !one_of(self.current_screen_block, spot.blocks)) return;
    if (self.current_screen_room_or_corridor != 1) return;
    // An unusable room block skips the placing but still spends the try.
    if (block_usable(self.column_instances, self.row_instances)) {
        self.blockrow = spot.tile_row;
        self.blockcolumn = spot.tile_column;
        if (store.level0FixedEnemyOne < store.level0maxFixedEnemyOne * store.gamepercentage) {
            self.more_random = gm::irandom(10);
            // Only 9 and 10 out of 0 to 10 pass: 2 chances in 11.
            if (self.more_random > 8) {
                // Filled before the spot is tested, so a blocked spot leaves its carrier behind
                // until the next fill replaces it.
                fill_carrier(self, spot);
                self.check_x = spot_x(self);
                self.check_y = spot_y(self);
                if (!self.place_meeting(self.check_x, self.check_y, gm::all)) {
                    self.objld = gm::instance_create_depth(spot_x(self), spot_y(self), 0, obj_index::obj_turretBase);
                    assign_id(self.objld);
                    store.level0FixedEnemyOne += 1;
                }
            }
        }
    }
    // Every try in a room block counts, whether or not it stood a turret.
    store.turretsInRoom += 1;
}

}  // namespace

void add_random_fixed_enemies(floor_stocker& self) {
    myglobal_store& store = myglobal;
    if (!(self.column_instances <= store.rooms_across - 1 && self.row_instances <= store.rooms_down - 1)) return;
    for (const turret_spot& spot : turret_spots()) add_random_fixed_enemy(self, spot);
    // Without this, the tries spent here would count against the next block.
    store.turretsInRoom = 0;
}
