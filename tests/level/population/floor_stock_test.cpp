// What stocked floors hold, over many seeds, read from the floor dump: every kind within its
// quota, in the blocks and on the spots its placer allows.
#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "devtools/floor_dump.h"
#include "enemies/turrets.h"
#include "level/generator/restart_level.h"
#include "level/population/population_fixture.h"
#include "level/templates/block_sides.h"
#include "runtime/mp_grid.h"
#include "startup/object_indices.h"

namespace {

// A block is 12 by 12 path cells of 32 pixels. The expected positions below are all offsets within
// this size.
constexpr int block_pixels = 384;

using nlohmann::json;

// One dumped instance, with its room position also split into a block and an offset, so that the
// same spot rules can be checked in whichever block it stands.
struct spot {
    int x, y;          // room pixels
    int column, row;   // the block
    int dx, dy;        // offset from its top-left corner
    int angle, depth;
};

// The dumped instances of one object.
std::vector<spot> dumped(const json& dump, const std::string& object) {
    std::vector<spot> found;
    for (const json& inst : dump["instances"]) {
        // The name must match exactly, so each key colour, door kind and weapon is asked for by
        // its own name.
        if (inst["object"] != object) continue;
        const int x = inst["x"].get<int>(), y = inst["y"].get<int>();
        // Division gives the block and the remainder gives the offset: x 928 is column 2, offset
        // 160. This holds for positions from zero up; a negative x would give a negative offset.
        found.push_back({x, y, x / block_pixels, y / block_pixels, x % block_pixels, y % block_pixels,
                         inst["image_angle"].get<int>(), inst["depth"].get<int>()});
    }
    return found;
}

// A cell of a dumped grid (rows of columns).
int cell(const json& dump, const char* grid, int column, int row) { return dump[grid][row][column].get<int>(); }
// Both grids must agree before a block counts as stockable. Arguments are column then row,
// although the dump is indexed by row first.
bool usable_in_dump(const json& dump, int column, int row) {
    return cell(dump, "room_or_corridor", column, row) == 1 && cell(dump, "useable", column, row) == 1;
}
// Takes path cells of 32 pixels, not blocks, so callers divide room pixels by 32 first.
bool path_blocked(const json& dump, int cx, int cy) { return dump["path_blocked"][cy][cx].get<int>() == 1; }

// A fixed list of blocks, not a test for a north opening: block 1, which opens north only, is not
// in it.
bool north_and_more(int block) { return block == 5 || block == 6 || block == 7 || block == 11 || block == 12 || block == 13; }

// Accepts tiles 2 to 9 in each direction, which keeps two tiles free along every side of the
// block. Offset 224 is tile 7 and passes; 320 is tile 10 and fails, and 80 fails because it lies
// between tiles.
bool inner_tile(const spot& s) {
    return s.dx >= 64 && s.dx <= 288 && s.dy >= 64 && s.dy <= 288 && s.dx % 32 == 0 && s.dy % 32 == 0;
}

const char* const key_objects[] = {"obj_yellow_key", "obj_green_key", "obj_red_key", "obj_blue_key"};
const char* const weapon_objects[] = {"obj_pistol",       "obj_rpg",       "obj_flamethrower",
                                      "obj_frostthrower", "obj_timedbomb", "obj_chucker"};
// The flag picks the wall: true for doors in a north or south opening, false for doors in a west
// or east one.
struct door_object {
    const char* name;
    bool ew;
};
constexpr door_object door_objects[] = {
    {"obj_locked_door_EW_Yellow", true},  {"obj_locked_door_EW_Green", true},  {"obj_locked_door_EW_Red", true},
    {"obj_locked_door_EW_Blue", true},    {"obj_locked_door_SW_Yellow", false}, {"obj_locked_door_SW_Green", false},
    {"obj_locked_door_SW_Red", false},    {"obj_locked_door_SW_Blue", false}};

// The offset identifies the spot; the other numbers are the gun's starting angle and the limits of
// its turn. In each row below the angle is the middle of its range, as 315 is between 270 and 360.
struct turret_spot {
    int dx, dy, angle, from, to;
};
// Only the first three spots get a try with three tries a block.
constexpr turret_spot turret_spots[] = {{64, 64, 315, 270, 360}, {320, 64, 225, 180, 270}, {64, 320, 45, 0, 90}};

}  // namespace

// Builds 40 floors and checks each dump against rules restated here. The counters run across all
// seeds, because a loop over an empty list would otherwise pass without checking anything.
TEST_F(PopulationTest, FloorsHoldEveryKindWithinItsQuotaAndOnItsSpots) {
    int keys_seen = 0, doors_seen = 0, turrets_seen = 0, windows_seen = 0, chairs_seen = 0, walkers_seen = 0;
    for (int64_t seed = 1; seed <= 40; ++seed) {
        // Resets the world and the global store, so quotas filled by the previous seed do not
        // carry over.
        start_run();
        build_first_floor(seed);
        const json dump = json::parse(floor_dump_json(seed, myglobal.playinglevel_grid));
        const int across = dump["rooms_across"].get<int>(), down = dump["rooms_down"].get<int>();
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_EQ(dumped(dump, "obj_player").size(), 1u);

        for (const char* key : key_objects) {
            const std::vector<spot> keys = dumped(dump, key);
            EXPECT_LE(keys.size(), 1u) << key;
            for (const spot& s : keys) {
                EXPECT_TRUE(north_and_more(cell(dump, "block_number", s.column, s.row)));
                EXPECT_TRUE(usable_in_dump(dump, s.column, s.row));
                EXPECT_TRUE(inner_tile(s));
                ++keys_seen;
            }
        }

        // Shared by all eight door kinds, so a second door in a block is caught even when its
        // colour or direction differs.
        std::set<std::pair<int, int>> door_blocks;
        for (const door_object& door : door_objects) {
            const std::vector<spot> doors = dumped(dump, door.name);
            EXPECT_LE(doors.size(), 5u) << door.name;
            for (const spot& s : doors) {
                const int b = cell(dump, "block_number", s.column, s.row);
                EXPECT_TRUE(usable_in_dump(dump, s.column, s.row));
                EXPECT_EQ(cell(dump, "doorplacement", s.column, s.row), 1);
                EXPECT_TRUE(door_blocks.insert({s.column, s.row}).second) << "two doors in one block";
                if (door.ew) {
                    // The door sits at a fixed place along its wall, and the block must open on
                    // that same side. A block that opens south only cannot hold a door at offset
                    // 32.
                    EXPECT_EQ(s.dx, 160);
                    EXPECT_TRUE((s.dy == 32 && block_opens(b, block_side::north)) ||
                                (s.dy == 352 && block_opens(b, block_side::south)));
                } else {
                    EXPECT_EQ(s.dy, 160);
                    EXPECT_TRUE((s.dx == 32 && block_opens(b, block_side::west)) ||
                                (s.dx == 352 && block_opens(b, block_side::east)));
                }
                // A door closes two neighbouring path cells along its wall. An EW door at x 544, y
                // 32 must block cells 17,1 and 18,1; the other kind extends downwards instead.
                const int cx = s.x / 32, cy = s.y / 32;
                EXPECT_TRUE(path_blocked(dump, cx, cy));
                EXPECT_TRUE(path_blocked(dump, door.ew ? cx + 1 : cx, door.ew ? cy : cy + 1));
                ++doors_seen;
            }
        }

        for (const char* weapon : weapon_objects) EXPECT_LE(dumped(dump, weapon).size(), 1u) << weapon;

        // Turrets: their spots from the dump, the settings they were handed from the world.
        const std::vector<spot> turrets = dumped(dump, "obj_turretBase");
        EXPECT_LE(turrets.size(), 5u);
        EXPECT_EQ(dumped(dump, "obj_turretGun").size(), turrets.size());
        for (const spot& s : turrets) {
            EXPECT_TRUE(usable_in_dump(dump, s.column, s.row));
            EXPECT_EQ(s.depth, -9);
            const turret_spot* match = nullptr;
            // The offset alone selects the row, and with it the angles the gun is checked against
            // further down.
            for (const turret_spot& ts : turret_spots)
                if (ts.dx == s.dx && ts.dy == s.dy) match = &ts;
            ASSERT_NE(match, nullptr) << "turret at offset " << s.dx << "," << s.dy;
            // The dump gives the position but not the ranges, so the live instance is looked up
            // there. This works because the world still holds the floor that was dumped.
            const auto* base = gm::find<obj_turretBase>(gm::instance_position(s.x, s.y, obj_index::obj_turretBase));
            ASSERT_NE(base, nullptr);
            EXPECT_TRUE(base->sight_range == 200 || base->sight_range == 250 || base->sight_range == 300);
            EXPECT_EQ(base->attack_range, base->sight_range / 2);
            // Follows the base's own link to its gun, which proves the pairing and not just the
            // equal counts above.
            const auto* gun = gm::find<obj_turretGun>(base->my_turretGun);
            ASSERT_NE(gun, nullptr);
            EXPECT_EQ(gun->x, base->x);
            EXPECT_EQ(gun->y, base->y);
            EXPECT_EQ(gun->depth, -10);
            EXPECT_EQ(gun->my_angle, match->angle);
            EXPECT_EQ(gun->my_min_angle, match->from);
            EXPECT_EQ(gun->my_max_angle, match->to);
            ++turrets_seen;
        }

        for (const char* walker : {"obj_enemy_room1", "obj_goodguy_room1"}) {
            const std::vector<spot> walkers = dumped(dump, walker);
            EXPECT_LE(walkers.size(), 20u) << walker;
            for (const spot& s : walkers) {
                // Walkers stay out of the last column and last row: with ten blocks across,
                // columns 0 to 8 are allowed.
                EXPECT_LT(s.column, across - 1);
                EXPECT_LT(s.row, down - 1);
                EXPECT_TRUE(north_and_more(cell(dump, "block_number", s.column, s.row)));
                EXPECT_TRUE(inner_tile(s));
                ++walkers_seen;
            }
        }

        // Windows: exactly one on each closed outer side of every usable border room.
        std::multiset<std::tuple<int, int, int>> expected_windows, windows;
        // Works out the windows from the block grid alone. A corner room can need two: at column
        // 0, row 0 with both outer sides closed, they are at 192,30 with angle 0 and at 28,192
        // with angle 90. South and east mirror these, as 384 - 30 is 354 and 384 - 28 is 356.
        for (int r = 0; r < down; ++r) {
            for (int c = 0; c < across; ++c) {
                if (!usable_in_dump(dump, c, r)) continue;
                const int b = cell(dump, "block_number", c, r);
                const int x = c * block_pixels, y = r * block_pixels;
                // Block 0 gets no window, even when its cell is marked usable.
                if (b == 0) continue;
                if (r == 0 && !block_opens(b, block_side::north)) expected_windows.insert({x + 192, y + 30, 0});
                if (c == 0 && !block_opens(b, block_side::west)) expected_windows.insert({x + 28, y + 192, 90});
                if (r == down - 1 && !block_opens(b, block_side::south)) expected_windows.insert({x + 192, y + 354, 180});
                if (c == across - 1 && !block_opens(b, block_side::east)) expected_windows.insert({x + 356, y + 192, 270});
            }
        }
        for (const spot& w : dumped(dump, "obj_windows_EastWest")) windows.insert({w.x, w.y, w.angle});
        // Comparing multisets catches missing, misplaced and surplus windows, including two on the
        // same spot.
        EXPECT_EQ(windows, expected_windows);
        windows_seen += static_cast<int>(windows.size());

        std::map<std::pair<int, int>, int> chairs_per_block;
        for (const spot& ch : dumped(dump, "obj_comp_chair")) {
            EXPECT_TRUE(usable_in_dump(dump, ch.column, ch.row));
            // A new block starts at zero in the map. Two are allowed because the desk layout and
            // the chair layout can each bring a chair.
            EXPECT_LE(++chairs_per_block[std::make_pair(ch.column, ch.row)], 2);
            EXPECT_EQ(ch.depth, -10);
            ++chairs_seen;
        }

        // The first floor has a way up but no way down.
        EXPECT_EQ(dumped(dump, "obj_elevator_up").size(), 1u);
        EXPECT_EQ(dumped(dump, "obj_elevator_down").size(), 0u);
    }
    // The floors were really stocked, not merely empty.
    EXPECT_GT(keys_seen, 0);
    EXPECT_GT(doors_seen, 0);
    EXPECT_GT(turrets_seen, 0);
    EXPECT_GT(windows_seen, 0);
    EXPECT_GT(chairs_seen, 0);
    EXPECT_GT(walkers_seen, 0);
}

// Climbs from floor 2 to 10 in the same run, so each rebuild starts from the state the floor below
// left behind.
TEST_F(PopulationTest, FloorsAboveTheFirstHaveOneElevatorOfEachKind) {
    for (int64_t seed = 1; seed <= 4; ++seed) {
        start_run();
        build_first_floor(seed);
        for (int level = 2; level <= 10; ++level) {
            myglobal.level = level;
            restart_level();
            // No frame is stepped in this loop, so destroyed instances are released by hand after
            // each rebuild.
            gm::world().free_destroyed();
            SCOPED_TRACE("seed " + std::to_string(seed) + " floor " + std::to_string(level));
            // Ten failed rebuilds end the game, and elevator counts from such a floor would say
            // nothing about an accepted one.
            ASSERT_FALSE(gm::game_has_ended());
            EXPECT_EQ(gm::instance_number(obj_index::obj_elevator_up), 1);
            EXPECT_EQ(gm::instance_number(obj_index::obj_elevator_down), 1);
        }
    }
}
