/*
 * Turns the mouse, key and gamepad controls into shots and row changes on the weapon table in
 * myglobal, where weapon_using picks the row. Firing looks the row up, starts the cool-down on the
 * player and then creates the shot; the firing flag keeps a held control from shooting again on
 * the next step. The mouse path also spends ammunition and then lets the flame flag and the stream
 * effect follow the objects that exist. Switching moves weapon_using, which the next shot reads.
 */
#include "player/weapon_controls.h"

#include "player/obj_player.h"
#include "runtime/console.h"
#include "runtime/number_text.h"
#include "runtime/objects.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace {

constexpr int fire_alarm = 1;
// A count of exactly -1 fires without running down; 0 and the other negative counts do not fire.
constexpr gm::real unlimited_ammo = -1;

weapon_row* row_at(int row) {
    if (row < 0 || row >= static_cast<int>(myglobal.weaponArray.size())) return nullptr;
    // Points into the table itself, so ammunition spent through it stays spent.
    return &myglobal.weaponArray[row];
}

bool weapon_held() { return myglobal.weapon_collected == 1; }

// The shot's object as the table names it; objects the game does not define yet make none.
void create_shot(const obj_player& self, gm::real projectile) {
    const int obj = projectile.to_int();
    if (gm::object_exists(obj)) gm::instance_create_depth(self.x, self.y, 0, obj);
}

void fire_shot(obj_player& self) {
    if (gm::instance_exists(obj_index::obj_drawquestion) || !weapon_held()) return;
    weapon_row* row = row_at(selected_row());
    if (!row || !(row->col_ammo > 0 || row->col_ammo == unlimited_ammo) || self.firing) return;
    start_cool_down(self, row->col_fire_delay);
    create_shot(self, row->col_projectile);
    if (row->col_ammo != unlimited_ammo) row->col_ammo -= 1;
}

// With the flamethrower in hand, firing lasts as long as its flames do.
void follow_flames(obj_player& self) {
    // Overrides what start_cool_down set: with row 3 selected and no flames left, firing drops to
    // 0 even when alarm 1 has yet to ring.
    if (myglobal.obj_flamethrower_collected == 1 && myglobal.weapon_using == 3)
        self.firing = gm::instance_exists(obj_index::obj_projectile_flamethrower) ? 1 : 0;
}

void start_stream_effect(const obj_player& self) {
    if (gm::instance_exists(obj_index::obj_drawquestion)) return;
    int stream = -1;
    if (myglobal.weapon_using == 3) stream = obj_index::obj_projectile_flamethrower;
    else if (myglobal.weapon_using == 4) stream = obj_index::obj_projectile_frostthrower;
    if (stream < 0 || !gm::instance_exists(stream)) return;
    // One creator serves the whole stream: while it exists, further steps of the held button add
    // none.
    if (!gm::instance_exists(obj_index::obj_weapon_effect_creator) && gm::object_exists(obj_index::obj_weapon_effect_creator))
        gm::instance_create_depth(self.x, self.y, 0, obj_index::obj_weapon_effect_creator);
}

// The bounds of the switching controls, tested before the change, and what each prints.
struct switch_rule {
    weapon_switch control;
    gm::real change;
    // Read afresh from myglobal at each call, so changed weapon counts take effect without
    // touching the table.
    bool (*allowed)(gm::real row);
    bool prints_weapon_count;   // else the selected row
};
const switch_rule switch_rules[] = {
    {weapon_switch::wheel_up, 1, [](gm::real r) { return r < myglobal.amount_of_weapons; }, true},
    {weapon_switch::key_1, 1, [](gm::real r) { return r < myglobal.amountofweaponscarrying; }, false},
    {weapon_switch::wheel_down, -1, [](gm::real r) { return r >= 1; }, false},
    {weapon_switch::key_3, -1, [](gm::real r) { return r > 1; }, false},
};

bool row_available(int row) {
    const weapon_row* r = row_at(row);
    return r && r->col_available == 1;
}

}  // namespace

int selected_row() { return myglobal.weapon_using.to_int(); }

void start_cool_down(obj_player& self, gm::real delay) {
    self.firing = 1;
    self.alarm[fire_alarm] = delay;
    // An alarm of 0 never rings, so a shot without delay must not lock firing for good.
    if (delay <= 0) self.firing = 0;
}

// The order counts: follow_flames has the last word on firing, and start_stream_effect looks for a
// stream that fire_shot may just have made. All three run even when no shot was fired.
void fire_procedure(obj_player& self) {
    fire_shot(self);
    follow_flames(self);
    start_stream_effect(self);
}

void gamepad_fire(obj_player& self) {
    if (self.joy_RIGHTTRIGGER != 1 || !weapon_held() || self.firing) return;
    const weapon_row* row = row_at(selected_row());
    if (!row) return;
    start_cool_down(self, row->col_fire_delay);
    create_shot(self, row->col_projectile);
}

void switch_weapon(weapon_switch control) {
    for (const switch_rule& rule : switch_rules) {
        if (rule.control != control) continue;
        // Availability is tested on the row in hand, before the change: with weapon_using 2 and 3
        // carried, key_1 needs row 2 available and gives 3.
        if (weapon_held() && rule.allowed(myglobal.weapon_using) && row_available(selected_row()))
            myglobal.weapon_using += rule.change;
        // Printed whether or not the row changed, and after the change, so the three controls that
        // print the row show the new one.
        gm::show_debug_message(gm::string(rule.prints_weapon_count ? myglobal.amount_of_weapons : myglobal.weapon_using));
        return;
    }
}

void gamepad_switch_weapon(const obj_player& self) {
    if (!weapon_held()) return;
    // Left comes first and right starts from its result: with both held at row 2 of 3 and all rows
    // available, left gives 1 and right brings it back to 2.
    if (self.joy_LEFTBUTTON == 1 && myglobal.weapon_using > 1 && row_available(selected_row() - 1))
        myglobal.weapon_using -= 1;
    if (self.joy_RIGHTBUTTON == 1 && myglobal.weapon_using < myglobal.amountofweaponscarrying &&
        row_available(selected_row() + 1))
        myglobal.weapon_using += 1;
}
