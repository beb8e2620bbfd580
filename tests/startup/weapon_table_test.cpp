/*
 * Checks weaponArrayScript, which writes seven weapon rows and leaves its counters in the caller's
 * variables. Its middle argument is a number of rows to clear first. Whole tables are compared, so
 * a change in any compared column shows.
 */
#include "startup/weapon_table.h"

#include <gtest/gtest.h>

namespace {

// Fills in the columns that are alike in all expected rows: three zeros after projectile, then 1
// and -1 between impact and range.
weapon_row row(const char* name, double resource, double delay, int projectile, double damage,
               double speed, int impact, double range, double extra) {
    return weapon_row{name, resource, delay, projectile, 0, 0, 0, damage, speed, impact, 1, -1, range, extra};
}

TEST(WeaponArrayScript, WritesTheSevenRowsAndLeavesItsCountersOnTheCaller) {
    weapon_table table;
    weapon_script_vars caller;
    EXPECT_EQ(weaponArrayScript(table, 0, caller), 0);
    const weapon_table expected = {
        row("Unarmed", 70, 0, 97, 0, 0, 118, 0, 0),
        row("Pistol", 54, 40, 81, 2, 15, 118, 0, 0),
        row("RPG", 56, 30, 85, 10, 5, 120, 0, 0),
        row("Flamethrower", 58, 1, 90, 0.3, 7, 118, 120, 0),
        row("Frostthrower", 61, 1, 83, 0.1, 7, 118, 120, 0),
        row("TimedBomb", 63, 120, 87, 10, 1, 120, 120, 0),
        row("Chucker", 66, 120, 92, 2, 1, 120, 120, 1),
    };
    ASSERT_EQ(table.size(), 7u);
    for (std::size_t r = 0; r < expected.size(); ++r) EXPECT_EQ(table[r], expected[r]) << "row " << r;
    EXPECT_EQ(caller.weapons_status, 1);
    // weaponnumber ends as the row count, 7, and amount_of_weapons as the last row's index, 6.
    EXPECT_EQ(caller.weaponnumber, 7);
    EXPECT_EQ(caller.amount_of_weapons, 6);
    EXPECT_EQ(caller.i, 0);
}

TEST(WeaponArrayScript, SecondRunGivesTheSameTable) {
    weapon_table table;
    weapon_script_vars first, second;
    weaponArrayScript(table, 0, first);
    const weapon_table once = table;
    table[1].col_ammo = 5;   // firing counted down
    weaponArrayScript(table, 0, second);
    EXPECT_EQ(table, once);
    EXPECT_EQ(second.weaponnumber, 7);
}

TEST(WeaponArrayScript, ClearedRowsAreRewrittenAndRowsPastTheTableStayCleared) {
    weapon_table reference;
    weapon_script_vars plain;
    weaponArrayScript(reference, 0, plain);

    weapon_table table;
    weapon_script_vars caller;
    // Rows 0 to 2 are cleared and then written again, so the table must equal one made without
    // clearing.
    weaponArrayScript(table, 3, caller);
    EXPECT_EQ(table, reference);
    EXPECT_EQ(caller.i, 3);
    EXPECT_EQ(caller.j, 12);

    weapon_table longer;
    // Nine rows are cleared but only rows 0 to 6 are written, so row 8 still holds the cleared
    // values, with its name as the text "0".
    weaponArrayScript(longer, 9, caller);
    ASSERT_EQ(longer.size(), 9u);
    EXPECT_EQ(longer[8].col_name, "0");
    EXPECT_EQ(longer[8].col_damage, 0);
}

}  // namespace
