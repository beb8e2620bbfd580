/*
 * Holds the starting weapon rows and writes them into a table that the caller owns. The rows live
 * in one constant list; the script first clears the leading rows of the caller's table, then
 * copies the list over them from row 0. Its loop counters are fields of the caller, so their final
 * values stay readable afterwards.
 */
#include "startup/weapon_table.h"

#include "startup/object_indices.h"

namespace {

weapon_row make_row(const char* name, double resource, double fire_delay, int projectile,
                    double damage, double shot_speed, int impact, double available, double range,
                    double extra) {
    // The values follow the field order of weapon_row, so a field added or moved there must be
    // matched here. Each row made this way starts with unlimited ammo, the -1.
    return weapon_row{name, resource, fire_delay, projectile, 0, 0, 0, damage, shot_speed, impact,
                      available, -1, range, extra};
}

// A cleared row: columns 0 to 11 zero (the name column holds the text of 0), 12 and 13 kept.
void clear_row(weapon_row& row) {
    // The new row is complete before it is assigned, so the range and extra read here are still
    // the old ones.
    row = weapon_row{"0", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, row.col_range, row.col_extra};
}

}  // namespace

const weapon_table& weapon_table_rows() {
    // Built on the first call and shared from then on. A row's position is its weapon number, so
    // reordering rows changes which weapon a number selects.
    static const weapon_table rows = {
        //        name            res  delay projectile                    dmg  speed impact            avail range extra
        make_row("Unarmed",       70,  0,   obj_index::obj_nobullet,                  0,   0,  obj_index::obj_noexplosion,   1,    0,   0),
        make_row("Pistol",        54,  40,  obj_index::obj_projectile_pistol,         2,   15, obj_index::obj_noexplosion,   1,    0,   0),
        make_row("RPG",           56,  30,  obj_index::obj_projectile_rpg,            10,  5,  obj_index::obj_big_explosion, 1,    0,   0),
        make_row("Flamethrower",  58,  1,   obj_index::obj_projectile_flamethrower,   0.3, 7,  obj_index::obj_noexplosion,   1,    120, 0),
        make_row("Frostthrower",  61,  1,   obj_index::obj_projectile_frostthrower,   0.1, 7,  obj_index::obj_noexplosion,   1,    120, 0),
        make_row("TimedBomb",     63,  120, obj_index::obj_projectile_timedbomb,      10,  1,  obj_index::obj_big_explosion, 1,    120, 0),
        make_row("Chucker",       66,  120, obj_index::obj_chucker_hand,              2,   1,  obj_index::obj_big_explosion, 1,    120, 1),
    };
    return rows;
}

int weaponArrayScript(weapon_table& weaponArray, gm::real weapons, weapon_script_vars& caller) {
    // With weapons at 7 this clears rows 0 to 6 and leaves i at 7; with 0 it clears nothing and
    // leaves j untouched.
    for (caller.i = 0; caller.i < weapons; ++caller.i) {
        const auto row = static_cast<std::size_t>(caller.i.to_int());
        if (weaponArray.size() <= row) weaponArray.resize(row + 1, weapon_row{"0", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        clear_row(weaponArray[row]);
        // The value a counter over columns 0 to 11 would end on.
        caller.j = 12;
    }
    caller.weapons_status = 1;
    caller.weaponnumber = 0;
    // Each row is taken by value, so the change to its availability does not reach the constant
    // list.
    for (weapon_row row : weapon_table_rows()) {
        // Every row but the unarmed one takes its availability from the script's status.
        if (caller.weaponnumber > 0) row.col_available = caller.weapons_status;
        const auto at = static_cast<std::size_t>(caller.weaponnumber.to_int());
        // Needed when fewer rows were cleared than the list holds: an empty table grows here one
        // row at a time.
        if (weaponArray.size() <= at) weaponArray.resize(at + 1);
        weaponArray[at] = row;
        ++caller.weaponnumber;
    }
    // Seven rows leave weaponnumber at 7 and this at 6, which is the last row's number and the
    // count without the unarmed one.
    caller.amount_of_weapons = caller.weaponnumber - 1;
    return 0;
}
