// What stocked floors hold, over many seeds: every kind within its quota, in the blocks and
// on the spots its placer allows.
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "enemies/turrets.h"
#include "level/generator/restart_level.h"
#include "level/population/population_fixture.h"
#include "level/templates/block_sides.h"
#include "runtime/mp_grid.h"
#include "startup/object_indices.h"

namespace {

constexpr int block_pixels = 384;

struct spot {
    int column, row;   // the block
    int dx, dy;        // offset from its top-left corner
};

spot spot_of(const gm::Instance& inst) {
    const int x = inst.x.to_int(), y = inst.y.to_int();
    return {x / block_pixels, y / block_pixels, x % block_pixels, y % block_pixels};
}

bool north_and_more(int block) { return block == 5 || block == 6 || block == 7 || block == 11 || block == 12 || block == 13; }

bool inner_tile(const spot& s) {
    return s.dx >= 64 && s.dx <= 288 && s.dy >= 64 && s.dy <= 288 && s.dx % 32 == 0 && s.dy % 32 == 0;
}

constexpr int key_objects[] = {obj_index::obj_yellow_key, obj_index::obj_green_key, obj_index::obj_red_key,
                               obj_index::obj_blue_key};
constexpr int weapon_objects[] = {obj_index::obj_pistol,       obj_index::obj_rpg,       obj_index::obj_flamethrower,
                                  obj_index::obj_frostthrower, obj_index::obj_timedbomb, obj_index::obj_chucker};
constexpr int door_objects[] = {obj_index::obj_locked_door_EW_Yellow, obj_index::obj_locked_door_EW_Green,
                                obj_index::obj_locked_door_EW_Red,    obj_index::obj_locked_door_EW_Blue,
                                obj_index::obj_locked_door_SW_Yellow, obj_index::obj_locked_door_SW_Green,
                                obj_index::obj_locked_door_SW_Red,    obj_index::obj_locked_door_SW_Blue};

struct turret_spot {
    int dx, dy, angle, from, to;
};
// Only the first three spots get a try with three tries a block.
constexpr turret_spot turret_spots[] = {{64, 64, 315, 270, 360}, {320, 64, 225, 180, 270}, {64, 320, 45, 0, 90}};

}  // namespace

TEST_F(PopulationTest, FloorsHoldEveryKindWithinItsQuotaAndOnItsSpots) {
    int keys_seen = 0, doors_seen = 0, turrets_seen = 0, windows_seen = 0, chairs_seen = 0;
    for (int64_t seed = 1; seed <= 40; ++seed) {
        start_run();
        build_first_floor(seed);
        const myglobal_store& mg = myglobal();
        const int across = mg.rooms_across.to_int(), down = mg.rooms_down.to_int();
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_EQ(gm::instance_number(obj_index::obj_player), 1);

        for (int key : key_objects) {
            EXPECT_LE(gm::instance_number(key), 1);
            for (gm::Instance* k : all_of(key)) {
                const spot s = spot_of(*k);
                EXPECT_TRUE(north_and_more(block_number(s.column, s.row)));
                EXPECT_TRUE(usable_room(s.column, s.row));
                EXPECT_TRUE(inner_tile(s));
                ++keys_seen;
            }
        }

        std::set<std::pair<int, int>> door_blocks;
        for (int door : door_objects) {
            EXPECT_LE(gm::instance_number(door), 5);
            const bool ew = door <= obj_index::obj_locked_door_EW_Blue;
            for (gm::Instance* d : all_of(door)) {
                const spot s = spot_of(*d);
                const int b = block_number(s.column, s.row);
                EXPECT_TRUE(usable_room(s.column, s.row));
                EXPECT_TRUE(door_blocks.insert({s.column, s.row}).second) << "two doors in one block";
                if (ew) {
                    EXPECT_EQ(s.dx, 160);
                    EXPECT_TRUE((s.dy == 32 && block_opens(b, block_side::north)) ||
                                (s.dy == 352 && block_opens(b, block_side::south)));
                } else {
                    EXPECT_EQ(s.dy, 160);
                    EXPECT_TRUE((s.dx == 32 && block_opens(b, block_side::west)) ||
                                (s.dx == 352 && block_opens(b, block_side::east)));
                }
                const int cx = d->x.to_int() / 32, cy = d->y.to_int() / 32;
                EXPECT_EQ(gm::mp_grid_get_cell(mg.playinglevel_grid, cx, cy), -1);
                EXPECT_EQ(gm::mp_grid_get_cell(mg.playinglevel_grid, ew ? cx + 1 : cx, ew ? cy : cy + 1), -1);
                ++doors_seen;
            }
        }

        for (int weapon : weapon_objects) EXPECT_LE(gm::instance_number(weapon), 1);

        EXPECT_LE(gm::instance_number(obj_index::obj_turretBase), 5);
        for (gm::Instance* t : all_of(obj_index::obj_turretBase)) {
            const auto& base = static_cast<const obj_turretBase&>(*t);
            const spot s = spot_of(base);
            EXPECT_TRUE(usable_room(s.column, s.row));
            const turret_spot* match = nullptr;
            for (const turret_spot& ts : turret_spots)
                if (ts.dx == s.dx && ts.dy == s.dy) match = &ts;
            ASSERT_NE(match, nullptr) << "turret at offset " << s.dx << "," << s.dy;
            EXPECT_TRUE(base.sight_range == 200 || base.sight_range == 250 || base.sight_range == 300);
            EXPECT_EQ(base.attack_range, base.sight_range / 2);
            const auto* gun = gm::find<obj_turretGun>(base.my_turretGun);
            ASSERT_NE(gun, nullptr);
            EXPECT_EQ(gun->x, base.x);
            EXPECT_EQ(gun->y, base.y);
            EXPECT_EQ(gun->my_angle, match->angle);
            EXPECT_EQ(gun->my_min_angle, match->from);
            EXPECT_EQ(gun->my_max_angle, match->to);
            EXPECT_EQ(base.depth, -9);
            EXPECT_EQ(gun->depth, -10);
            ++turrets_seen;
        }

        EXPECT_LE(gm::instance_number(obj_index::obj_enemy_room1), 20);
        EXPECT_LE(gm::instance_number(obj_index::obj_goodguy_room1), 20);
        for (int walker : {obj_index::obj_enemy_room1, obj_index::obj_goodguy_room1}) {
            for (gm::Instance* w : all_of(walker)) {
                const spot s = spot_of(*w);
                EXPECT_LT(s.column, across - 1);
                EXPECT_LT(s.row, down - 1);
                EXPECT_TRUE(inner_tile(s));
            }
        }

        // Windows: exactly one on each closed outer side of every usable border room.
        std::set<std::tuple<int, int, int>> expected_windows, windows;
        for (int r = 0; r < down; ++r) {
            for (int c = 0; c < across; ++c) {
                if (!usable_room(c, r)) continue;
                const int b = block_number(c, r);
                const int x = c * block_pixels, y = r * block_pixels;
                if (r == 0 && !block_opens(b, block_side::north) && b != 0) expected_windows.insert({x + 192, y + 30, 0});
                if (c == 0 && !block_opens(b, block_side::west) && b != 0) expected_windows.insert({x + 28, y + 192, 90});
                if (r == down - 1 && !block_opens(b, block_side::south) && b != 0)
                    expected_windows.insert({x + 192, y + 354, 180});
                if (c == across - 1 && !block_opens(b, block_side::east) && b != 0)
                    expected_windows.insert({x + 356, y + 192, 270});
            }
        }
        for (gm::Instance* w : all_of(obj_index::obj_windows_EastWest))
            windows.insert({w->x.to_int(), w->y.to_int(), w->image_angle.to_int()});
        EXPECT_EQ(windows, expected_windows);
        EXPECT_EQ(gm::instance_number(obj_index::obj_windows_EastWest), static_cast<int>(expected_windows.size()));
        windows_seen += static_cast<int>(windows.size());

        std::map<std::pair<int, int>, int> chairs_per_block;
        for (gm::Instance* ch : all_of(obj_index::obj_comp_chair)) {
            const spot s = spot_of(*ch);
            EXPECT_TRUE(usable_room(s.column, s.row));
            EXPECT_LE(++chairs_per_block[std::make_pair(s.column, s.row)], 2);
            EXPECT_EQ(ch->depth, -10);
            ++chairs_seen;
        }

        EXPECT_EQ(gm::instance_number(obj_index::obj_elevator_up), 1);
        EXPECT_EQ(gm::instance_number(obj_index::obj_elevator_down), 0);
    }
    // The floors were really stocked, not merely empty.
    EXPECT_GT(keys_seen, 0);
    EXPECT_GT(doors_seen, 0);
    EXPECT_GT(turrets_seen, 0);
    EXPECT_GT(windows_seen, 0);
    EXPECT_GT(chairs_seen, 0);
}

TEST_F(PopulationTest, FloorsAboveTheFirstHaveOneElevatorOfEachKind) {
    for (int64_t seed = 1; seed <= 4; ++seed) {
        start_run();
        build_first_floor(seed);
        for (int level = 2; level <= 10; ++level) {
            myglobal().level = level;
            restart_level();
            gm::world().free_destroyed();
            SCOPED_TRACE("seed " + std::to_string(seed) + " floor " + std::to_string(level));
            ASSERT_FALSE(gm::game_has_ended());
            EXPECT_EQ(gm::instance_number(obj_index::obj_elevator_up), 1);
            EXPECT_EQ(gm::instance_number(obj_index::obj_elevator_down), 1);
        }
    }
}
