// F9 on a floor goes to the inventory demonstration and F9 there comes back to a new floor,
// with the inventory strip's items kept and the old floor's grids gone.
#include "../frontend/play_world.h"
#include "inventory/inventory_demo_room.h"
#include "inventory/obj_inventory.h"
#include "runtime/ds_grid.h"
#include "startup/object_indices.h"

namespace {

class DemoTrip : public PlayWorld {};

TEST_F(DemoTrip, F9GoesToTheDemonstrationAndBackKeepingTheStrip) {
    const int floor_room = gm::room();
    ASSERT_TRUE(inv_add_item(104, 1));
    const int grids = gm::ds_grid_count();
    press(vk_inventory_demo);
    step();
    ASSERT_EQ(gm::room(), inventory_demo_room());
    EXPECT_EQ(gm::instance_number(obj_index::obj_inv_controller), 1);
    EXPECT_EQ(gm::instance_number(obj_index::obj_player), 0);
    press(vk_inventory_demo);
    step();
    EXPECT_EQ(gm::room(), floor_room);
    EXPECT_EQ(gm::instance_number(obj_index::obj_player), 1);
    EXPECT_EQ(gm::instance_number(obj_index::obj_inventory), 1);
    EXPECT_EQ(inv_check_if_in(104), 1);
    EXPECT_EQ(gm::ds_grid_count(), grids);   // the old floor's grids went, the new floor's came
    EXPECT_EQ(gm::instance_number(obj_index::obj_inv_slot), 0);
}

}  // namespace
