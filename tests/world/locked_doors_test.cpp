// A new locked door's own bookkeeping: its kind's per-floor cap and the registry.
#include <string>

#include "level/population/population_fixture.h"
#include "startup/instance_registry.h"
#include "startup/object_indices.h"

namespace {

using mg = myglobal_store;

// Pointers to members of the global store, so one test body can set and read the two counters that
// belong to any door kind.
struct door_kind {
    int object;
    gm::real mg::*level0_count;
    gm::real mg::*level1_count;
};

const door_kind door_kinds[] = {
    {obj_index::obj_locked_door_EW_Yellow, &mg::level0doorsYellowEW, &mg::level1doorsYellowEW},
    {obj_index::obj_locked_door_EW_Green, &mg::level0doorsGreenEW, &mg::level1doorsGreenEW},
    {obj_index::obj_locked_door_EW_Red, &mg::level0doorsRedEW, &mg::level1doorsRedEW},
    {obj_index::obj_locked_door_EW_Blue, &mg::level0doorsBlueEW, &mg::level1doorsBlueEW},
    {obj_index::obj_locked_door_SW_Yellow, &mg::level0doorsYellowSW, &mg::level1doorsYellowSW},
    {obj_index::obj_locked_door_SW_Green, &mg::level0doorsGreenSW, &mg::level1doorsGreenSW},
    {obj_index::obj_locked_door_SW_Red, &mg::level0doorsRedSW, &mg::level1doorsRedSW},
    {obj_index::obj_locked_door_SW_Blue, &mg::level0doorsBlueSW, &mg::level1doorsBlueSW},
};

class LockedDoorTest : public PopulationTest {
protected:
    // The base fixture has to be set up before the floor is built. The fixed seed gives each run
    // the same floor.
    void SetUp() override {
        PopulationTest::SetUp();
        build_first_floor(3189619536);
    }
};

}  // namespace

// Caps of 20 (level0, in play) and 12 (level1, any other setting).
TEST_F(LockedDoorTest, NewDoorCountsItselfAgainstItsKindsCap) {
    // Counts are those of the counter in use for that levelplaying, just before and just after one
    // door is made.
    struct cap_case {
        gm::real levelplaying;
        gm::real count_before;
        bool stays;
        gm::real count_after;
    };
    // Each cap is tried one below, at and one above. With levelplaying 0, a door made at 19 stays
    // and brings the count to 20; at 20 it still stays but the count holds at 20; at 21 it removes
    // itself and leaves 21. The values 2 and -1 show that anything but 0 goes by the level1
    // counter.
    const cap_case cases[] = {
        {0, 19, true, 20}, {0, 20, true, 20}, {0, 21, false, 21}, {0, 0, true, 1},
        {1, 11, true, 12}, {1, 12, true, 12}, {1, 13, false, 13}, {2, 0, true, 1}, {-1, 0, true, 1},
    };
    // Moves 32 to the right for each door and is not reset between kinds, so no two of the doors
    // made here share a place.
    int x = 1000;
    for (const door_kind& kind : door_kinds) {
        for (const cap_case& c : cases) {
            SCOPED_TRACE("door " + std::to_string(kind.object) + " levelplaying " + gm::string(c.levelplaying) +
                         " count " + gm::string(c.count_before));
            myglobal_store& store = myglobal;
            store.levelplaying = c.levelplaying;
            gm::real mg::*used = c.levelplaying == 0 ? kind.level0_count : kind.level1_count;
            gm::real mg::*other = c.levelplaying == 0 ? kind.level1_count : kind.level0_count;
            store.*used = c.count_before;
            // An arbitrary non-zero mark: if the door touched the counter of the other setting,
            // the 7 would change.
            store.*other = 7;
            const int door = gm::instance_create_depth(x += 32, 1000, 0, kind.object);
            EXPECT_EQ(gm::instance_exists(door), c.stays);
            EXPECT_EQ(store.*used, c.count_after);
            EXPECT_EQ(store.*other, 7);
        }
    }
}

// The registry names places, not objects: a used-up key's place, or an opened door's,
// keeps every kind of door away, and the door still counts itself first.
TEST_F(LockedDoorTest, DoorMadeWhereTheRegistryMarksAPlaceUsedRemovesItself) {
    myglobal_store& store = myglobal;
    int x = 1000;
    for (const door_kind& kind : door_kinds) {
        // One key and one door serve as markers for all eight kinds, so in most rounds the marker
        // is a different object from the door that is refused.
        for (int marker : {obj_index::obj_yellow_key, obj_index::obj_locked_door_EW_Red}) {
            x += 32;
            const int used = gm::instance_create_depth(x, 2000, 0, marker);
            assign_id(used);
            // Needs the live instance, so it comes before the destroy. After that only the
            // registry entry is left to keep the door away.
            change_true_to_false(*gm::world().find(used));
            gm::instance_destroy(used);
            // Far below the cap of 20, so the cap cannot be what removes the door; the 4
            // afterwards shows it was counted all the same.
            store.*kind.level0_count = 3;
            EXPECT_FALSE(gm::instance_exists(gm::instance_create_depth(x, 2000, 0, kind.object))) << kind.object;
            EXPECT_EQ(store.*kind.level0_count, 4);
        }
        // A place registered but never used up keeps its door.
        x += 32;
        assign_id(gm::instance_create_depth(x, 2000, 0, obj_index::obj_green_key));
        EXPECT_TRUE(gm::instance_exists(gm::instance_create_depth(x, 2000, 0, kind.object)));
    }
}
