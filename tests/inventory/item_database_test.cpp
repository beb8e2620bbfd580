/*
 * Checks how item tables become a keyed database of ds_map records, and how a map copy and a new
 * slot inventory start out. Loading small tables written to a temporary folder shows the two
 * results side by side: a map from key to record and a list of the keys read. Records are reached
 * through integer ids held in runtime values.
 */
#include "inventory/item_database.h"

#include <gtest/gtest.h>

#include <fstream>

#include "runtime/console_capture.h"
#include "inventory/slot_inventory.h"
#include "runtime/ds_grid.h"
#include "runtime/ds_list.h"
#include "runtime/ds_map.h"
#include "../startup/startup_world.h"

namespace {

// Turns the stored value into a map id, so the key must have been loaded; an unknown key gives
// undefined instead of an id.
int record_of(const global_store& globals, const char* key) { return gm::to_real(ex_db_get(globals, key)).to_int(); }

TEST(ItemDatabase, FirstRecordOfAKeyStaysButEveryLineIsListed) {
    EmptyFolders folders;
    std::ofstream(folders.program("a.csv")) << "key,power\nstring,real\nsword,3\nshield,1\n";
    std::ofstream(folders.program("b.csv")) << "key,power\nstring,real\nsword,9\n";
    global_store globals;
    ConsoleCapture console;
    ex_init(globals);
    // The missing file sits in the middle to show that loading goes on with b.csv after reporting
    // it.
    ex_db_load(globals, {"a.csv", "missing.csv", "b.csv"});
    EXPECT_EQ(gm::ds_map_size(globals._ex_db), 2);
    EXPECT_EQ(gm::ds_map_find_value(record_of(globals, "sword"), "power"), gm::Value(3));
    EXPECT_EQ(gm::ds_map_find_value(record_of(globals, "sword"), "base_key"), gm::Value("sword"));
    EXPECT_EQ(gm::ds_map_find_value(record_of(globals, "sword"), "unique"), gm::Value(0));
    // Sword, shield and sword again: the repeated key is listed a second time, yet its record
    // keeps power 3 from a.csv.
    ASSERT_EQ(gm::ds_list_size(ex_db_keys(globals)), 3);
    EXPECT_EQ(gm::ds_list_find_value(ex_db_keys(globals), 2), gm::Value("sword"));
    EXPECT_TRUE(ex_db_get(globals, "axe").is_undefined());
    ASSERT_EQ(console.count(), 1u);
    EXPECT_NE(console.lines()[0].find("missing.csv"), std::string::npos);
}

TEST(ItemDatabase, DuplicateMapIsACopyOwnedByTheCaller) {
    const int map = gm::ds_map_create();
    gm::ds_map_set(map, "count", 2);
    const int copy = ds_map_dup(map);
    gm::ds_map_set(map, "count", 5);
    EXPECT_EQ(gm::ds_map_find_value(copy, "count"), gm::Value(2));
    gm::ds_map_destroy(copy);
    gm::ds_map_destroy(map);
}

TEST(ExInvCreate, EverySlotEmptyAndTheSizeZero) {
    const int inventory = ex_inv_create(20);
    EXPECT_EQ(gm::ds_map_find_value(inventory, "max_size"), gm::Value(20));
    EXPECT_EQ(gm::ds_map_find_value(inventory, "size"), gm::Value(0));
    const int items = gm::to_real(gm::ds_map_find_value(inventory, "items")).to_int();
    // The grid is addressed column first, with one row per slot; a wrong size ends the test before
    // the loop reads cells.
    ASSERT_EQ(gm::ds_grid_width(items), 5);
    ASSERT_EQ(gm::ds_grid_height(items), 20);
    for (int row = 0; row < 20; ++row) {
        EXPECT_EQ(gm::ds_grid_get(items, 0, row), gm::Value(row));
        EXPECT_EQ(gm::ds_grid_get(items, 1, row), gm::Value(""));
        EXPECT_EQ(gm::ds_grid_get(items, 2, row), gm::Value(0));
        EXPECT_EQ(gm::ds_grid_get(items, 3, row), gm::Value(""));
        EXPECT_EQ(gm::ds_grid_get(items, 4, row), gm::Value(-1));
    }
}

}  // namespace
