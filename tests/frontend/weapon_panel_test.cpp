// The weapon panel's three lines for the selected row of the weapon table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/obj_weapon_info.h"
#include "startup/myglobal_store.h"
#include "startup/weapon_table.h"

namespace {

class WeaponPanel : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is global, so it is replaced before each test; otherwise ammunition or a
        // selection from an earlier test would carry over.
        myglobal = myglobal_store{};
        myglobal.weaponArray = weapon_table_rows();
        myglobal.weapon_collected = 1;
    }
};

TEST_F(WeaponPanel, NamesTheSelectedWeaponItsPowerAndItsAmmunition) {
    struct Case {
        int row;
        gm::real ammo;
        std::vector<std::string> lines;
    };
    // An ammunition of -1 reads as infinite, while 0 is shown as a plain 0. Whole powers appear
    // without decimals and fractions with two, as in 2 against 0.30.
    const Case cases[] = {
        {0, -1, {"Carrying :- Unarmed", "Power :- 0", "Ammo :- Infinite [Debug]"}},
        {1, -1, {"Carrying :- Pistol", "Power :- 2", "Ammo :- Infinite [Debug]"}},
        {1, 12, {"Carrying :- Pistol", "Power :- 2", "Ammo :- 12"}},
        {2, 0, {"Carrying :- RPG", "Power :- 10", "Ammo :- 0"}},
        {3, -1, {"Carrying :- Flamethrower", "Power :- 0.30", "Ammo :- Infinite [Debug]"}},
        {4, -1, {"Carrying :- Frostthrower", "Power :- 0.10", "Ammo :- Infinite [Debug]"}},
        {6, 3, {"Carrying :- Chucker", "Power :- 2", "Ammo :- 3"}},
    };
    for (const Case& c : cases) {
        // A new table for each case drops the ammunition written for the one before.
        myglobal.weaponArray = weapon_table_rows();
        myglobal.weaponArray[c.row].col_ammo = c.ammo;
        myglobal.weapon_using = c.row;
        EXPECT_EQ(weapon_panel_lines(), c.lines) << "row " << c.row;
    }
}

TEST_F(WeaponPanel, StaysBlankBeforeThePickUpAndWithNoWeaponSelected) {
    myglobal.weapon_collected = 96;
    EXPECT_TRUE(weapon_panel_lines().empty());
    // Collected again, so that the blank panel below can come only from the row selected.
    myglobal.weapon_collected = 1;
    // Both ends of the row range are tried, -1 before the first row and 7 after the last; each
    // gives no lines.
    myglobal.weapon_using = -1;
    EXPECT_TRUE(weapon_panel_lines().empty());
    myglobal.weapon_using = 7;   // past the table
    EXPECT_TRUE(weapon_panel_lines().empty());
}

}  // namespace
