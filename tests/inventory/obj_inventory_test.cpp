// The array inventory: its set-up, first-fit filling and the queries on its cells.
#include <gtest/gtest.h>

#include "assets/sprite_index.h"
#include "inventory/obj_ground_item.h"
#include "inventory/obj_inventory.h"
#include "runtime/dialogs.h"
#include "runtime/input.h"
#include "runtime/world.h"
#include "startup/object_indices.h"

namespace {

// Starts each test with a fresh world that holds one inventory object. The inv_ functions take no
// inventory argument and find that instance themselves, while the helpers here read and write its
// cells directly to set up and check states.
class InventoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        gm::world().reset();
        // The object has to be defined after the reset and before an instance of it is created.
        define_obj_inventory();
        inventory = gm::find<obj_inventory>(gm::instance_create_depth(0, 0, 0, obj_index::obj_inventory));
        ASSERT_NE(inventory, nullptr);
    }
    void TearDown() override { gm::world().reset(); }

    // Cells that are not named keep their content, and nothing checks the range, so cell numbers
    // must stay within 0 to 30.
    void set_cells(std::initializer_list<std::pair<int, int>> cells) {
        for (auto [cell, item] : cells) inventory->inv[static_cast<size_t>(cell)] = item;
    }
    int cell(int n) const { return inventory->inv[static_cast<size_t>(n)].to_int(); }

    obj_inventory* inventory = nullptr;
};

}  // namespace

TEST_F(InventoryTest, StartsWithThirtyEmptyCellsAndTheItemTable) {
    EXPECT_EQ(inventory->total_slots, 30);
    EXPECT_EQ(inventory->slots_in_row, 29);
    EXPECT_EQ(inventory->slot_size, 32);
    EXPECT_EQ(inventory->inventory_x, 32);
    EXPECT_EQ(inventory->inventory_y, 736);
    EXPECT_EQ(inventory->slot_sprite, spr::spr_inventory_slot);
    EXPECT_EQ(inventory->slot_selected, spr::spr_inventory_slot_selected);
    // There are 31 entries for 30 slots because cells count from 1; entry 0 holds no item.
    ASSERT_EQ(inventory->inv.size(), 31u);
    for (int n = 0; n <= 30; ++n) EXPECT_EQ(cell(n), 0);
    struct item_case {
        int id;
        const char* name;
        int sprite;
    };
    for (item_case item : {item_case{0, "", 45}, {101, "Red Key", 39}, {102, "Blue Key", 40}, {103, "Green Key", 41},
                           {104, "Yellow Key", 42}, {201, "Pistol", 54}, {202, "RPG", 56}, {203, "FlameThrower", 58},
                           {204, "FrostThrower", 61}, {205, "TimedBomb", 63}, {206, "Chucker", 66}}) {
        // Names and pictures are indexed directly by item id, so both tables must reach at least
        // 206.
        EXPECT_EQ(inventory->text[static_cast<size_t>(item.id)], item.name);
        EXPECT_EQ(inventory->sprite[static_cast<size_t>(item.id)], item.sprite);
    }
}

TEST_F(InventoryTest, AddingFillsTheLowestEmptyCellsAndDropsWhatDoesNotFit) {
    set_cells({{1, 104}, {3, 102}});
    // With cells 1 and 3 taken, two pistols go to cells 2 and 4, and cell 5 stays empty.
    EXPECT_TRUE(inv_add_item(201, 2));
    EXPECT_EQ(cell(2), 201);
    EXPECT_EQ(cell(4), 201);
    EXPECT_EQ(cell(5), 0);
    // Adding none succeeds and changes nothing.
    EXPECT_TRUE(inv_add_item(203, 0));
    EXPECT_EQ(inv_check_if_in(203), 0);

    for (int n = 1; n <= 30; ++n) inventory->inv[static_cast<size_t>(n)] = 202;
    EXPECT_FALSE(inv_add_item(101, 1));
    EXPECT_EQ(inv_check_if_in(101), 0);
    // Item 0 stands for an empty cell. Entry 0 still holds 0 here, so the result 0 shows that the
    // search leaves that entry out.
    EXPECT_EQ(inv_check_if_in(0), 0);
    EXPECT_EQ(cell(0), 0);
}

TEST_F(InventoryTest, QueriesAndRemovalScanCellsOneToThirty) {
    set_cells({{4, 102}, {9, 102}, {12, 203}});
    // The answer is 1 although two cells hold the item: it tells presence, not a count.
    EXPECT_EQ(inv_check_if_in(102), 1);
    EXPECT_EQ(inv_check_if_in(0), 1);
    EXPECT_EQ(inv_get_first_slot_of(102), 4);
    // Zero means not found, which is unambiguous because real cells start at 1.
    EXPECT_EQ(inv_get_first_slot_of(101), 0);
    EXPECT_EQ(inv_check_slot_for(12, 203), 1);
    EXPECT_EQ(inv_check_slot_for(11, 203), 0);
    // Takes out only the lowest match, cell 4, and leaves the one in cell 9.
    inv_remove_item(102);
    EXPECT_EQ(cell(4), 0);
    EXPECT_EQ(cell(9), 102);
    // The new one lands in cell 1, the lowest empty cell, so the removal below has two cells to
    // clear, 1 and 9.
    inv_add_item(102, 1);
    inv_remove_item_all(102);
    EXPECT_EQ(inv_check_if_in(102), 0);
    EXPECT_EQ(cell(12), 203);
}

TEST_F(InventoryTest, WithoutAnInventoryEveryCallSeesNoCells) {
    // From here on the fixture's inventory pointer must not be used, since its instance is
    // destroyed.
    gm::instance_destroy(obj_index::obj_inventory);
    EXPECT_FALSE(inv_add_item(101, 1));
    // An empty inventory would answer 1 here; 0 shows that there are no cells at all, not even
    // empty ones.
    EXPECT_EQ(inv_check_if_in(0), 0);
    EXPECT_EQ(inv_get_first_slot_of(0), 0);
    EXPECT_EQ(inv_check_slot_for(1, 0), 0);
}

// The Q key shows the hint of cell 1 whether the strip is shown or not; a full inventory
// drops what does not fit under the pointer.
TEST_F(InventoryTest, QShowsTheKeyHintOfCellOneAndOverflowIsDropped) {
    std::vector<std::string> shown;
    gm::DialogHandlers handlers;
    // The handler keeps a reference to the local vector, so it is replaced by an empty one further
    // down, before the vector goes out of scope.
    handlers.show_message = [&shown](const std::string& text) { shown.push_back(text); };
    gm::dialogs_set_handlers(handlers);
    // Needed for the overflow part at the end, which creates ground items.
    define_obj_ground_item();
    struct hint_case {
        int item;
        const char* message;   // nullptr: nothing shown
    };
    for (hint_case c : {hint_case{101, "This Key Will Unlock Red Doors"}, {103, "This Key Will Unlock Green Doors"},
                        {104, "This Key Will Unlock Yellow Doors"}, {201, nullptr}, {0, nullptr}}) {
        shown.clear();
        set_cells({{1, c.item}});
        gm::feed_key_down('Q');
        gm::step_frame();
        // Releasing the key and stepping once more makes the next pass a new press instead of a
        // held key.
        gm::feed_key_up('Q');
        gm::step_frame();
        if (c.message) {
            // Stops the test before shown[0] is read from an empty vector.
            ASSERT_EQ(shown.size(), 1u) << c.item;
            EXPECT_EQ(shown[0], c.message);
        } else {
            EXPECT_TRUE(shown.empty()) << c.item;
        }
    }
    gm::dialogs_set_handlers({});

    for (int n = 1; n <= 30; ++n) set_cells({{n, 201}});
    inv_add_or_drop(102, 2);
    // All 30 cells are taken, so neither of the two keys fits and each becomes a ground item of
    // its own.
    EXPECT_EQ(gm::instance_number(obj_index::obj_ground_item), 2);
}
