// Tearing a floor down and the elevator check that can ask for it.
#include <string>
#include <vector>

#include "level/generator/restart_level.h"
#include "level/generator/floor_stocking.h"
#include "level/population/population_fixture.h"
#include "runtime/dialogs.h"
#include "startup/object_indices.h"

TEST_F(PopulationTest, RebuildLeavesNothingOfTheOldFloor) {
    build_first_floor(3189619536);
    const int kinds[] = {obj_index::obj_comp_chair,    obj_index::obj_windows_EastWest, obj_index::obj_allKeys,
                         obj_index::obj_allDoors,      obj_index::obj_turretBase,       obj_index::obj_turretGun,
                         obj_index::obj_turretData,    obj_index::obj_enemy_room1,      obj_index::obj_goodguy_room1,
                         obj_index::obj_all_weapons,   obj_index::obj_elevator_parent};
    std::vector<int> old_floor;
    for (int kind : kinds) {
        EXPECT_GT(gm::instance_number(kind), 0) << "the first floor holds no " << kind;
        for (gm::Instance* inst : all_of(kind)) old_floor.push_back(inst->id);
    }
    restart_level();
    for (int id : old_floor) EXPECT_FALSE(gm::instance_exists(id)) << "instance " << id << " outlived its floor";
}

// A floor with no elevator placer run (no block takes one) is still held to the rule, and
// the tenth failure of a floor tells the player before the game ends.
TEST_F(PopulationTest, FloorWithoutItsElevatorsIsNeverAcceptedAndTheTenthFailureSaysSo) {
    std::vector<std::string> boxes;
    gm::DialogHandlers handlers;
    handlers.show_message = [&boxes](const std::string& text) { boxes.push_back(text); };
    gm::dialogs_set_handlers(handlers);
    myglobal.level0maxElevatorsUp = 0;
    build_first_floor(3189619536);
    EXPECT_EQ(myglobal.restarts, 10);
    EXPECT_EQ(boxes, std::vector<std::string>{"10 or more restarts, exiting"});
    gm::step_frame();   // the end takes effect at the end of the step
    EXPECT_TRUE(gm::game_has_ended());
    gm::dialogs_set_handlers({});
}

TEST_F(PopulationTest, ElevatorCheckRejectsAFloorMissingAWayOutWhetherOrNotPlacersRan) {
    struct check_case {
        gm::real level, up, down, plotting;
        bool passes;
    };
    const check_case cases[] = {
        {1, 1, 0, 1, true},  {1, 0, 0, 1, false}, {1, 0, 0, 0, false}, {2, 1, 0, 1, false},
        {2, 0, 1, 1, false}, {2, 1, 1, 1, true},  {10, 1, 1, 0, true},  {10, 0, 0, 0, false},
    };
    build_first_floor(3189619536);
    for (const check_case& c : cases) {
        SCOPED_TRACE("floor " + gm::string(c.level) + " up " + gm::string(c.up) + " down " + gm::string(c.down));
        myglobal_store& store = myglobal;
        store.restarts = 9;   // a failure ends the game at once instead of rebuilding
        store.level = c.level;
        store.level0ElevatorsUp = c.up;
        store.level0ElevatorsDown = c.down;
        store.elevators_plotting = c.plotting;
        EXPECT_EQ(check_elevators(), c.passes);
    }
}
