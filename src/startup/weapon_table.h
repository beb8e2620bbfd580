#pragma once
// The weapon table: one row per weapon (row 0 unarmed), read by firing, shots, hits, the
// weapon panel and the debug tools at the row of the selected weapon.

#include <string>
#include <vector>

#include "runtime/real.h"

// One row; columns 4 to 6 hold 0 and nothing reads them.
struct weapon_row {
    std::string col_name;
    gm::real col_resource;      // sprite number
    gm::real col_fire_delay;    // steps before the next shot
    gm::real col_projectile;    // object created by firing
    gm::real col_unused4;
    gm::real col_unused5;
    gm::real col_unused6;
    gm::real col_damage;        // taken from the hit instance's myhealth per hit
    gm::real col_shot_speed;    // pixels per step
    gm::real col_impact;        // object a shot turns into when it hits
    gm::real col_available;     // 1 when the weapon may be selected
    gm::real col_ammo;          // rounds left, -1 unlimited
    gm::real col_range;
    gm::real col_extra;

    bool operator==(const weapon_row&) const = default;
};

using weapon_table = std::vector<weapon_row>;

// The working variables that weaponArrayScript leaves on the instance that runs it.
struct weapon_script_vars {
    gm::real i = 0;                 // clearing row counter
    gm::real j = 0;                 // clearing column counter (written only when a row is cleared)
    gm::real weapons_status = 0;
    gm::real weaponnumber = 0;
    gm::real amount_of_weapons = 0;
};

// The seven rows as written at start-up, "Unarmed" first.
const weapon_table& weapon_table_rows();

// Clears columns 0 to 11 of the first `weapons` rows (growing the table to them), then writes
// the seven rows over rows 0 to 6 and leaves its counters on the caller. Returns 0.
int weaponArrayScript(weapon_table& weaponArray, gm::real weapons, weapon_script_vars& caller);
