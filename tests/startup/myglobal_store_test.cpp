/*
 * Pins the starting values of the two global stores, which a fresh myglobal_store or global_store
 * carries before anything runs. Each test builds its own local store, so the shared globals are
 * neither read nor changed. The stores repeat some field names with different defaults, and the
 * twin test keeps those from being merged.
 */
#include "startup/myglobal_store.h"

#include <gtest/gtest.h>

#include "startup/global_store.h"

namespace {

// The space at the end belongs to the value, so trimming the caption breaks this test.
TEST(MyglobalStore, CaptionEndsInABlank) {
    myglobal_store store;
    EXPECT_EQ(store.window_title, "Vertiloom [V9] ");
}

TEST(MyglobalStore, StageTableIsTwentyRowsOfTenZeros) {
    myglobal_store store;
    // Asserted before the loop, which would pass without checking a cell if the table were empty.
    ASSERT_EQ(store.stage_and_level.size(), 20u);
    for (const auto& row : store.stage_and_level) {
        ASSERT_EQ(row.size(), 10u);
        for (gm::real cell : row) EXPECT_EQ(cell, 0);
    }
    // These two counts match the table's size, 20 rows by 10 columns, and have to change together
    // with it.
    EXPECT_EQ(store.stageclr, 20);
    EXPECT_EQ(store.levelclr, 10);
}

// The colours and both directions share one cap per level: 20 for level 0 and 12 for level 1.
TEST(MyglobalStore, ColourDoorCapsCopyTheSharedCaps) {
    myglobal_store store;
    for (gm::real cap : {store.level0maxdoorsYellowEW, store.level0maxdoorsGreenEW, store.level0maxdoorsRedEW,
                         store.level0maxdoorsBlueEW, store.level0maxdoorsYellowSW, store.level0maxdoorsGreenSW,
                         store.level0maxdoorsRedSW, store.level0maxdoorsBlueSW})
        EXPECT_EQ(cap, 20);
    for (gm::real cap : {store.level1maxdoorsYellowEW, store.level1maxdoorsGreenEW, store.level1maxdoorsRedEW,
                         store.level1maxdoorsBlueEW, store.level1maxdoorsYellowSW, store.level1maxdoorsGreenSW,
                         store.level1maxdoorsRedSW, store.level1maxdoorsBlueSW})
        EXPECT_EQ(cap, 12);
}

TEST(MyglobalStore, DefaultsThatReadersRelyOn) {
    myglobal_store store;
    EXPECT_EQ(store.weapon_collected, 96);   // not 1, so no weapon yet
    EXPECT_EQ(store.weaponscarrying, std::vector<gm::real>{96});
    EXPECT_EQ(store.gamepadsactive, std::vector<gm::real>{0});
    EXPECT_EQ(store.main_level_val_lighting, 0.94);
    EXPECT_EQ(store.am_i_streaming, 0);
    EXPECT_EQ(store.debug_visuals, 0);
    EXPECT_EQ(store.cheat_mode, 1);
    // Starts as text, so a reader cannot take it for a number until something else is stored.
    EXPECT_EQ(store.mousexat.as_string(), "not set yet");
    // Here -1 means that the grid has not been created; custom_id below uses the same mark for its
    // list.
    EXPECT_EQ(store.whole_screen_grid, -1);
    EXPECT_EQ(store.custom_id, -1);
    EXPECT_TRUE(store.weaponArray.empty());
    EXPECT_TRUE(store.rooms_in_level_x.empty());
    EXPECT_EQ(store.no_yellow_key_message, "not carrying yellow key");
    EXPECT_EQ(store.collect_yellow_key_message, "yellow swipe key collected");
}

TEST(MyglobalStore, WeaponScriptRunsWithTheStoreAsCaller) {
    myglobal_store store;
    // The store is passed twice over: its fields as arguments, and itself as the caller whose
    // amount_of_weapons, weaponnumber and i the script sets.
    weaponArrayScript(store.weaponArray, store.weapons, store);
    EXPECT_EQ(store.weaponArray.size(), 7u);
    // One less than the array's size of 7, while weaponnumber equals that size.
    EXPECT_EQ(store.amount_of_weapons, 6);
    EXPECT_EQ(store.weaponnumber, 7);
    EXPECT_EQ(store.i, 0);
}

TEST(TwinStores, SameNameKeepsTwoValues) {
    myglobal_store store;
    global_store globals;
    EXPECT_EQ(globals.godmode, 1);
    EXPECT_EQ(store.godmode, 0);
    EXPECT_EQ(globals.spd, 1);
    EXPECT_EQ(store.spd, 0);
    EXPECT_EQ(globals.weapons, 2);
    EXPECT_EQ(store.weapons, 0);
    EXPECT_EQ(globals.debugvisual, 1);
    EXPECT_EQ(store.debugvisual, 0);
    EXPECT_EQ(globals.level0maxEnemyOne, 36);
    EXPECT_EQ(store.level0maxEnemyOne, 40);
    // Each store gets the other's default, so a shared variable behind the name would fail one of
    // the checks.
    globals.godmode = 0;
    store.godmode = 1;
    EXPECT_EQ(globals.godmode, 0);
    EXPECT_EQ(store.godmode, 1);
}

TEST(GlobalStore, DefaultsOfTheOlderStore) {
    global_store globals;
    EXPECT_EQ(globals.weapon_collected, 96);
    EXPECT_EQ(globals.weaponscarrying, std::vector<gm::real>{96});
    EXPECT_EQ(globals.level0maxdoorsYellow, 8);
    EXPECT_EQ(globals.mouseyat, "not set yet");
    EXPECT_EQ(globals.unlocked_message, "unlocked");
    EXPECT_EQ(globals._ex_db, -1);
    // Wrapped in std::string so that the text is compared; the position in the table matters too.
    EXPECT_EQ(std::string(startup_item_files[0]), "inventoryinv_armor.csv");
    EXPECT_EQ(std::string(startup_item_files[4]), "inventoryinv_keys.csv");
}

}  // namespace
