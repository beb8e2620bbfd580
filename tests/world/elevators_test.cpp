// Riding the elevators: where each leads, and that a ride rebuilds once.
#include "assets/sprite_index.h"
#include "level/population/population_fixture.h"
#include "startup/object_indices.h"

namespace {

class ElevatorTest : public PopulationTest {
protected:
    // Stands the player on a fresh elevator of the kind on the floor (stage, level), steps
    // one frame and tells whether the floor was rebuilt.
    bool ride(int elevator, int stage, int level) {
        myglobal_store& store = myglobal;
        store.stage = stage;
        store.level = level;
        gm::instance_destroy(obj_index::obj_elevator_parent);
        gm::Instance* player = gm::first_of(obj_index::obj_player);
        EXPECT_NE(player, nullptr);
        if (!player) return false;
        player->mask_index = spr::spr_tile_probe;
        gm::instance_create_depth(player->x, player->y, 0, elevator);
        const int generator = gm::instance_find(obj_index::obj_generate_level, 0);
        gm::step_frame();
        gm::world().free_destroyed();
        return gm::instance_find(obj_index::obj_generate_level, 0) != generator;
    }
};

}  // namespace

TEST_F(ElevatorTest, EachRideLeadsToItsFloorAndRebuildsItOnce) {
    struct ride_case {
        int elevator;
        int stage, level;
        int to_stage, to_level;
        bool rebuilds;
    };
    const int up = obj_index::obj_elevator_up, down = obj_index::obj_elevator_down;
    const ride_case cases[] = {
        {down, 1, 1, 1, 1, false},   // the ground floor of the building
        {down, 3, 1, 2, 10, true},  {down, 5, 4, 5, 3, true},   {up, 5, 4, 5, 5, true},
        {up, 5, 10, 6, 1, true},    {up, 19, 10, 20, 1, true},  {up, 20, 5, 20, 6, true},
        {down, 20, 1, 19, 10, true},
        {up, 20, 10, 20, 10, false},   // the top of the building
    };
    build_and_settle(3189619536);
    for (const ride_case& c : cases) {
        SCOPED_TRACE("from stage " + std::to_string(c.stage) + " floor " + std::to_string(c.level) +
                     (c.elevator == up ? " up" : " down"));
        const bool rebuilt = ride(c.elevator, c.stage, c.level);
        EXPECT_EQ(rebuilt, c.rebuilds);
        EXPECT_EQ(myglobal.stage, c.to_stage);
        EXPECT_EQ(myglobal.level, c.to_level);
        EXPECT_EQ(gm::instance_number(obj_index::obj_generate_level), 1);
        EXPECT_EQ(gm::instance_number(obj_index::obj_player), 1);
        if (c.rebuilds) {
            // The floor it leads to is a whole floor: above the first, a way back down too.
            EXPECT_EQ(gm::instance_number(obj_index::obj_elevator_up), 1);
            EXPECT_EQ(gm::instance_number(obj_index::obj_elevator_down), c.to_level > 1 ? 1 : 0);
        }
    }
}
