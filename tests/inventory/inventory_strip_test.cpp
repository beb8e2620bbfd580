/*
 * Drives the inventory strip as a player would: pointer and button states are fed to the runtime,
 * a frame is stepped, and the cells, hints and ground items are read back. Positions are given in
 * the GUI layer and converted to window coordinates, so the strip is tested through the same
 * mapping as real input. A press and its release need a step of their own, because a drag starts
 * in one frame and ends in another.
 */
#include "inventory/inventory_strip.h"

#include "../player/player_world.h"
#include "inventory/obj_ground_item.h"
#include "runtime/camera.h"
#include "runtime/platform/screen_layout.h"

namespace {

using namespace player_fixture;

class InventoryStrip : public PlayerWorld {
protected:
    InventoryStrip() {
        myglobal.show_inventory = 1;
        inventory = gm::find<test_inventory>(gm::instance_create_depth(0, 0, 0, obj_index::obj_inventory));
    }
    // Puts the pointer at a point of the GUI layer.
    void point_gui(double gx, double gy) {
        // The conversion fills wx and wy by reference; the pointer is then noted in window
        // coordinates, not GUI ones.
        float wx, wy;
        gm::gui_to_window().apply(gx, gy, wx, wy);
        gm::pointer_note_window(wx, wy);
    }
    // Leaves the button up and both changes processed, so clicks can follow one another directly.
    void click(int button, double gx, double gy) {
        point_gui(gx, gy);
        gm::feed_mouse_button(button, true);
        gm::step_frame();
        gm::feed_mouse_button(button, false);
        gm::step_frame();
    }
    test_inventory* inventory = nullptr;
};

TEST_F(InventoryStrip, TheHitTestCountsOnlyTheShownCells) {
    struct point_case {
        gm::real x, y;
        gm::real cell;
    };
    // Cell n reaches from just past 32n up to and including 32n + 32: x 64 is still cell 1 while
    // 64.5 is cell 2. The outer edges at x 32 and 992 and at y 736 and 768 belong to no cell,
    // which gives 0.
    const point_case cases[] = {
        {32, 750, 0},  {33, 750, 1},   {64, 750, 1},  {64.5, 750, 2}, {991, 750, 30}, {992, 750, 0},
        {500, 736, 0}, {500, 737, 15}, {500, 767.5, 15}, {500, 768, 0}, {500, 790, 0},
    };
    for (const point_case& c : cases) {
        SCOPED_TRACE(c.x.value());
        SCOPED_TRACE(c.y.value());
        strip_point(*inventory, c.x, c.y);
        EXPECT_EQ(inventory->selected, c.cell);
        EXPECT_EQ(inventory->hover, c.cell != 0 ? 1 : 0);
    }
}

TEST_F(InventoryStrip, ADragSwapsTwoCellsWhereverTheCameraIs) {
    // With the view's corner at (3000, 2000), room coordinates lie far from GUI ones, so a hit
    // test on room coordinates would miss the strip.
    const int camera = gm::camera_create_view(3000, 2000, 1024, 576);
    gm::view_set_camera(0, camera);
    gm::view_set_visible(0, true);
    gm::view_set_enabled(true);
    inventory->set_cell(3, 101);
    inventory->set_cell(5, 201);
    // x = 3 * 32 + 16 = 112 is the middle of cell 3.
    point_gui(3 * 32 + 16, 750);
    gm::feed_mouse_button(gm::mb_left, true);
    gm::step_frame();
    EXPECT_EQ(inventory->select1, 3);
    point_gui(5 * 32 + 16, 750);
    gm::feed_mouse_button(gm::mb_left, false);
    gm::step_frame();
    EXPECT_EQ(inventory->cell(3), 201);
    EXPECT_EQ(inventory->cell(5), 101);
    // Zero means that no drag is under way, so a finished swap has to clear it.
    EXPECT_EQ(inventory->select1, 0);
    gm::view_set_enabled(false);
    gm::camera_destroy(camera);
}

TEST_F(InventoryStrip, AClickOnACellShowsItsHintAndAClickOffTheStripDropsNothing) {
    inventory->set_cell(3, 102);
    click(gm::mb_left, 3 * 32 + 16, 750);
    click(gm::mb_right, 3 * 32 + 16, 750);
    // Left and right button each add one hint, hence the same item twice.
    EXPECT_EQ(inventory->hints, (std::vector<int>{102, 102}));
    click(gm::mb_left, 500, 300);
    EXPECT_EQ(gm::instance_number(obj_index::obj_ground_item), 0);
}

TEST_F(InventoryStrip, ADragOffTheStripDropsTheItemAndAClickPutsItBack) {
    inventory->set_cell(1, 104);
    inventory->set_cell(2, 101);
    point_gui(2 * 32 + 16, 750);
    gm::feed_mouse_button(gm::mb_left, true);
    gm::step_frame();
    // The room position and the window position of the pointer are fed separately, and both must
    // name the same point.
    gm::feed_mouse_move(400, 300);
    point_gui(400, 300);
    gm::feed_mouse_button(gm::mb_left, false);
    gm::step_frame();
    EXPECT_EQ(inventory->cell(2), 0);
    auto* dropped = gm::first_of<obj_ground_item>(obj_index::obj_ground_item);
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->itemid, 101);
    // The item is placed 16 to the left of the pointer, so 400 becomes 384.
    EXPECT_EQ(dropped->x, 400 - 16);
    gm::step_frame();
    EXPECT_EQ(dropped->sprite_index, 39);   // its picture from the step after the drop
    // Clicking the item in the room puts it into the lowest empty cell.
    gm::feed_mouse_move(400, 300);
    gm::feed_mouse_button(gm::mb_left, true);
    gm::step_frame();
    // Cell 1 still holds 104, so the lowest empty cell is 2, the one the drag emptied.
    EXPECT_EQ(inventory->cell(2), 101);
    EXPECT_EQ(gm::instance_number(obj_index::obj_ground_item), 0);
}

TEST_F(InventoryStrip, HiddenStripChangesNothingAndGroundItemsDespawn) {
    myglobal.show_inventory = 0;
    inventory->set_cell(3, 102);
    click(gm::mb_left, 3 * 32 + 16, 750);
    EXPECT_TRUE(inventory->hints.empty());
    drop_ground_item(103, 400, 300, 32);
    // The item survives 1799 steps and goes on the 1800th.
    steps(1799);
    EXPECT_EQ(gm::instance_number(obj_index::obj_ground_item), 1);
    gm::step_frame();
    EXPECT_EQ(gm::instance_number(obj_index::obj_ground_item), 0);
}

TEST_F(InventoryStrip, QShowsTheHintOfCellOneShownOrNot) {
    myglobal.show_inventory = 0;
    inventory->set_cell(1, 101);
    inventory_strip_key_q(*inventory, inventory->actions());
    EXPECT_EQ(inventory->hints, (std::vector<int>{101}));
}

}  // namespace

namespace {

TEST_F(InventoryStrip, WalkingOntoAKeyPutsItInCellOneOfTheStrip) {
    myglobal.show_inventory = 0;
    place_player(160, 176);
    // The key lies 64 to the right of the player's start; holding D (68) for 20 steps has to cover
    // that.
    gm::instance_create_depth(224, 160, 0, obj_yellow_key);
    gm::feed_key_down(68);
    steps(20);
    gm::feed_key_up(68);
    EXPECT_EQ(gm::instance_number(obj_yellow_key), 0);
    EXPECT_EQ(inventory->cell(1), 104);
    press_once(73);   // I shows the strip
    EXPECT_EQ(myglobal.show_inventory, 1);
    // x 48 is the middle of cell 1, which spans 32 to 64.
    point_gui(48, 750);
    gm::step_frame();
    EXPECT_EQ(inventory->selected, 1);
    EXPECT_EQ(inventory->sprite_of(inventory->cell(1)), 42);   // the yellow key's picture
}

}  // namespace
