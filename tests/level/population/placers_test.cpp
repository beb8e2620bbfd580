// The placers one block at a time: which blocks they take, where they stand what they place,
// and how many random numbers they draw (the same seed must give the same floor).
#include <deque>

#include "enemies/turrets.h"
#include "level/generator/obj_generate_level.h"
#include "level/population/door_counts.h"
#include "level/population/door_placers.h"
#include "level/population/elevator_placers.h"
#include "level/population/furniture_placers.h"
#include "level/population/key_placers.h"
#include "level/population/population_fixture.h"
#include "level/population/turret_placers.h"
#include "level/population/weapon_placers.h"
#include "runtime/ds_grid.h"
#include "startup/object_indices.h"

namespace {

// A built floor emptied of its stock, with the generator pointed at one usable room block.
class PlacerTest : public PopulationTest {
protected:
    void SetUp() override {
        PopulationTest::SetUp();
        build_first_floor(3189619536);
        for (int family : {obj_index::obj_allKeys, obj_index::obj_allDoors, obj_index::obj_all_weapons,
                           obj_index::obj_elevator_parent, obj_index::obj_enemy_parent, obj_index::obj_goodguy_room1,
                           obj_index::obj_furniture_parent, obj_index::obj_windows_parent, obj_index::obj_turretData})
            gm::instance_destroy(family);
        gen = gm::first_of<obj_generate_level>(obj_index::obj_generate_level);
        ASSERT_NE(gen, nullptr);
        myglobal_store& mg = myglobal;
        for (gm::real* count : {&mg.level0keysYellow, &mg.level0keysGreen, &mg.level0keysRed, &mg.level0keysBlue,
                                &mg.level0Pistol, &mg.level0RPG, &mg.level0Flamethrower, &mg.level0Frostthrower,
                                &mg.level0TimedBomb, &mg.level0Chucker, &mg.level0FixedEnemyOne,
                                &mg.level0ElevatorsUp, &mg.level0ElevatorsDown})
            *count = 0;
        reset_door_count();
        at_block(3, 2, 5);
    }
    void TearDown() override {
        gm::random_set_scripted({});
        PopulationTest::TearDown();
    }

    void at_block(int column, int row, int block_number) {
        gen->column_instances = column;
        gen->row_instances = row;
        gen->current_screen_block = block_number;
        gen->current_screen_room_or_corridor = 1;
        gen->baseroomsize = 384;
        gm::ds_grid_set(myglobal.screen_room_useable, column, row, 1);
        gm::ds_grid_set(myglobal.doorplacement, column, row, 0);
    }

    // The next draws give these values (each drawn from lo to hi); then the generator again.
    struct draw {
        int value, lo, hi;
    };
    void script(std::initializer_list<draw> draws) {
        auto queue = std::make_shared<std::deque<double>>();
        for (draw d : draws) queue->push_back((d.value - d.lo + 0.5) / (d.hi - d.lo + 1));
        gm::random_set_scripted([queue] {
            if (queue->empty()) return 0.5;
            const double u = queue->front();
            queue->pop_front();
            return u;
        });
    }

    template <class F>
    uint64_t draws_of(F&& placer) {
        const uint64_t before = gm::random_draw_count();
        placer(*gen);
        return gm::random_draw_count() - before;
    }

    obj_generate_level* gen = nullptr;
};

}  // namespace

TEST_F(PlacerTest, KeysTakeOnlyNorthAndMoreBlocksAndDrawTheirTileEvenWhenFull) {
    for (int block : {0, 1, 2, 3, 4, 8, 9, 10, 14, 15, 16}) {
        at_block(3, 2, block);
        EXPECT_EQ(draws_of(add_random_keys), 0u) << block;
    }
    at_block(3, 2, 6);
    gm::ds_grid_set(myglobal.screen_room_useable, 3, 2, 0);
    EXPECT_EQ(draws_of(add_random_keys), 0u) << "a block that may not be stocked";

    at_block(3, 2, 6);
    // Yellow: row 4, column 7, roll 6 places; green rolls 5 and places nothing; red and blue
    // have their quota full and draw only their tile.
    myglobal.level0keysRed = 1;
    myglobal.level0keysBlue = 1;
    script({{4, 2, 9}, {7, 2, 9}, {6, 0, 10}, {2, 2, 9}, {2, 2, 9}, {5, 0, 10}});
    EXPECT_EQ(draws_of(add_random_keys), 2u + 1 + 3 + 2 + 2);
    ASSERT_EQ(gm::instance_number(obj_index::obj_yellow_key), 1);
    const gm::Instance* key = gm::first_of(obj_index::obj_yellow_key);
    EXPECT_EQ(key->x, 3 * 384 + 7 * 32);
    EXPECT_EQ(key->y, 2 * 384 + 4 * 32);
    EXPECT_EQ(myglobal.level0keysYellow, 1);
    EXPECT_EQ(gm::instance_number(obj_index::obj_green_key), 0);
    EXPECT_EQ(myglobal.level0keysGreen, 0);
}

TEST_F(PlacerTest, DoorsStandInTheOpeningTheirSideDrawPicksAndOnePerBlock) {
    struct door_case {
        int block;
        int side;   // the family's side draw: 1 north or west, 2 south or east
        int object;
        int dx, dy;
    };
    const door_case cases[] = {
        {6, 1, obj_index::obj_locked_door_EW_Yellow, 160, 32},
        {6, 2, obj_index::obj_locked_door_EW_Yellow, 160, 352},
        {3, 1, obj_index::obj_locked_door_EW_Yellow, 160, 352},    // south only, whatever the draw
        {9, 1, obj_index::obj_locked_door_SW_Yellow, 32, 160},
        {9, 2, obj_index::obj_locked_door_SW_Yellow, 352, 160},
        {2, 1, obj_index::obj_locked_door_SW_Yellow, 352, 160},    // east only
    };
    int column = 0;
    for (const door_case& c : cases) {
        SCOPED_TRACE("block " + std::to_string(c.block) + " side " + std::to_string(c.side));
        gm::instance_destroy(obj_index::obj_allDoors);
        myglobal.level0doorsYellowEW = 0;
        myglobal.level0doorsYellowSW = 0;
        at_block(++column, 4, c.block);
        // The block's family is the only one that draws (its side, then its roll).
        const bool ew = c.object == obj_index::obj_locked_door_EW_Yellow;
        script({{c.side, 1, 2}, {50, 0, 100}});
        add_random_doors(*gen);
        ASSERT_EQ(gm::instance_number(obj_index::obj_allDoors), 1);
        const gm::Instance* door = gm::first_of(obj_index::obj_allDoors);
        EXPECT_EQ(door->object_index, c.object);
        EXPECT_EQ(door->x, column * 384 + c.dx);
        EXPECT_EQ(door->y, 4 * 384 + c.dy);
        EXPECT_EQ(gm::ds_grid_get(myglobal.doorplacement, column, 4), gm::Value(1));
        // The door counts itself and the placer counts it again.
        EXPECT_EQ(ew ? myglobal.level0doorsYellowEW : myglobal.level0doorsYellowSW, 2);
    }
}

TEST_F(PlacerTest, DoorRollOfTenPlacesNothingAndAScaleOfZeroStillDrawsEverySide) {
    at_block(5, 5, 15);
    // Each of the eight placers draws its side; yellow EW rolls 10 and fails, green EW places.
    script({{1, 1, 2}, {10, 0, 100}, {1, 1, 2}, {11, 0, 100}});
    EXPECT_EQ(draws_of(add_random_doors), 2u + 2 + 1 + 1 + 1 + 1 + 1 + 1);
    EXPECT_EQ(gm::instance_number(obj_index::obj_locked_door_EW_Yellow), 0);
    EXPECT_EQ(gm::instance_number(obj_index::obj_locked_door_EW_Green), 1);

    at_block(6, 5, 15);
    myglobal.gamepercentage = 0;
    EXPECT_EQ(draws_of(add_random_doors), 8u);
    EXPECT_EQ(gm::ds_grid_get(myglobal.doorplacement, 6, 5), gm::Value(0));
}

TEST_F(PlacerTest, TurretTriesAreCountedPerBlockAndOnlyTheFirstThreeSpotsGetThem) {
    at_block(2, 2, 1);
    // Every try that reaches its roll: 9 places (with a sight range), 8 does not.
    script({{9, 0, 10}, {1, 0, 2}, {8, 0, 10}, {10, 0, 10}, {2, 0, 2}});
    EXPECT_EQ(draws_of(add_random_fixed_enemies), 5u);
    EXPECT_EQ(myglobal.turretsInRoom, 0);
    EXPECT_EQ(myglobal.level0FixedEnemyOne, 2);
    ASSERT_EQ(gm::instance_number(obj_index::obj_turretBase), 2);
    const auto* first = gm::find<obj_turretBase>(gm::instance_find(obj_index::obj_turretBase, 0));
    const auto* third = gm::find<obj_turretBase>(gm::instance_find(obj_index::obj_turretBase, 1));
    EXPECT_EQ(first->x, 2 * 384 + 64);
    EXPECT_EQ(first->y, 2 * 384 + 64);
    EXPECT_EQ(first->sight_range, 250);
    EXPECT_EQ(third->x, 2 * 384 + 64);
    EXPECT_EQ(third->y, 2 * 384 + 320);
    EXPECT_EQ(third->sight_range, 300);
    EXPECT_EQ(third->attack_range, 150);
    // The carrier of the last try stays, alone.
    EXPECT_EQ(gm::instance_number(obj_index::obj_turretData), 1);

    // With eight tries a block, a middle spot tries only where its side is closed: block 1
    // (north only) takes bottom, left and right middles but not the top middle.
    at_block(4, 2, 1);
    myglobal.maxTurretsPerRoom = 8;
    myglobal.level0FixedEnemyOne = 0;
    script({});
    EXPECT_EQ(draws_of(add_random_fixed_enemies), 7u);
}

TEST_F(PlacerTest, WeaponPickUpNeedsAFreeSpot) {
    at_block(3, 3, 7);
    gm::instance_create_depth(3 * 384 + 5 * 32, 3 * 384 + 4 * 32, 0, obj_index::obj_blue_key);
    // The pistol aims at the key's tile and is refused; the RPG lands on the tile beside it.
    script({{4, 2, 9}, {5, 2, 9}, {8, 0, 10}, {4, 2, 9}, {6, 2, 9}, {8, 0, 10}});
    add_random_weapons(*gen);
    EXPECT_EQ(gm::instance_number(obj_index::obj_pistol), 0);
    EXPECT_EQ(myglobal.level0Pistol, 0);
    ASSERT_EQ(gm::instance_number(obj_index::obj_rpg), 1);
    EXPECT_EQ(gm::first_of(obj_index::obj_rpg)->x, 3 * 384 + 6 * 32);
    EXPECT_EQ(myglobal.level0RPG, 1);
}

TEST_F(PlacerTest, ElevatorsKeepAwayFromTheLastOnesBlockAndTheFirstFloorHasNoWayDown) {
    at_block(3, 2, 12);
    myglobal.up_prev_screen_block = 12;
    EXPECT_EQ(draws_of(add_random_elevators), 2u + 1) << "drawn, rolled and refused";
    EXPECT_EQ(gm::instance_number(obj_index::obj_elevator_up), 0);

    myglobal.up_prev_screen_block = 0;
    myglobal.up_prev_row_instances = 0;
    myglobal.up_prev_column_instances = 0;
    script({{1, 1, 2}, {2, 2, 4}, {6, 0, 10}});
    add_random_elevators(*gen);
    ASSERT_EQ(gm::instance_number(obj_index::obj_elevator_up), 1);
    EXPECT_EQ(gm::first_of(obj_index::obj_elevator_up)->x, 3 * 384 + 64);
    EXPECT_EQ(gm::first_of(obj_index::obj_elevator_up)->y, 2 * 384 + 32);
    EXPECT_EQ(myglobal.up_prev_column_instances, 3);
    EXPECT_EQ(myglobal.elevators_plotting, 1);

    // Floor 1: the down placer is next and stops before drawing anything.
    at_block(5, 4, 13);
    myglobal.level = 1;
    EXPECT_EQ(draws_of(add_random_elevators), 0u);
}

TEST_F(PlacerTest, ChairsTurnByTheirLayoutsRotation) {
    for (int c = 0; c < myglobal.rooms_across.to_int(); ++c)
        for (int r = 0; r < myglobal.rooms_down.to_int(); ++r) {
            gm::ds_grid_set(myglobal.screen_room_useable, c, r, 0);
        }
    gm::ds_grid_set(myglobal.screen_room_or_corridor, 1, 1, 1);
    gm::ds_grid_set(myglobal.screen_room_useable, 1, 1, 1);
    // Desks: layout 1 with rot 135; chairs: layout 3 with rot 405.
    script({{1, 1, 5}, {1, 0, 1}, {8, 0, 10}, {3, 1, 5}, {1, 0, 1}, {8, 0, 10}});
    EXPECT_EQ(draws_of(add_random_furniture), 6u);
    ASSERT_EQ(gm::instance_number(obj_index::obj_comp_chair), 2);
    const gm::Instance* desk_chair = gm::find<gm::Instance>(gm::instance_find(obj_index::obj_comp_chair, 0));
    const gm::Instance* chair = gm::find<gm::Instance>(gm::instance_find(obj_index::obj_comp_chair, 1));
    EXPECT_EQ(desk_chair->x, 384 + 96);
    EXPECT_EQ(desk_chair->y, 384 + 96);
    EXPECT_EQ(desk_chair->image_angle, 180);
    EXPECT_EQ(chair->x, 384 + 224);
    EXPECT_EQ(chair->y, 384 + 128);
    EXPECT_EQ(chair->image_angle, 450);
    EXPECT_EQ(chair->depth, -10);
}
