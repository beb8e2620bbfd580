/*
 * Gives shots, grenades and explosions one shared set of rules for damage, impact and blocked
 * cells. Damage and impact object are looked up in the selected weapon's row when the hit happens,
 * so switching weapons in mid-flight changes what a shot does. Level tests turn pixels into cells
 * of the playing level's grid.
 */
#include "weapons/hit_rule.h"

#include "weapons/damage_fields.h"
#include "runtime/camera.h"
#include "runtime/mp_grid.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"

const weapon_row& selected_weapon() {
    const weapon_table& table = myglobal.weaponArray;
    const int row = myglobal.weapon_using.to_int();
    if (row >= 0 && row < static_cast<int>(table.size())) return table[static_cast<size_t>(row)];
    // Used when the selected number lies outside the table, for instance while the table is still
    // empty; callers get a valid row either way.
    static const weapon_row unarmed = weapon_table_rows().front();
    return unarmed;
}

hit_fields hit_fields_of(gm::Instance& target) {
    hit_fields fields;
    // The pointers lead into the target itself, so they hold only as long as it lives, and a field
    // stays null when the target lacks that part.
    if (auto* health = dynamic_cast<has_health*>(&target)) fields.myhealth = &health->myhealth;
    if (auto* speeds = dynamic_cast<frost_speeds*>(&target)) {
        fields.spd = &speeds->spd;
        fields.min_speed = &speeds->min_speed;
    }
    return fields;
}

void deal_damage(gm::Instance& target, gm::real times) {
    // A target without health is passed over. Health is not stopped at 0 here, so it can go
    // negative.
    if (gm::real* health = hit_fields_of(target).myhealth) *health -= times * selected_weapon().col_damage;
}

gm::Instance* change_into(gm::Instance& self, int obj, bool perform_events) {
    gm::Instance* changed = self.instance_change(obj, perform_events);
    // Without its Create event nothing else would remove it.
    if (obj == obj_index::obj_noexplosion) changed->instance_destroy();
    // Callers must go on with this instance, which may already have been destroyed just above.
    return changed;
}

gm::Instance* change_into_impact(gm::Instance& self, bool perform_events) {
    return change_into(self, selected_weapon().col_impact.to_int(), perform_events);
}

// Cells are 32 pixels wide: 70 gives 2, and 95.9 is first cut to 95 and gives 2 as well.
int level_cell(gm::real coordinate) { return static_cast<int>(coordinate.v) / 32; }

bool level_cell_blocked(gm::real x, gm::real y) {
    // A motion planning grid marks a blocked cell with -1 and a free one with 0.
    return gm::mp_grid_get_cell(myglobal.playinglevel_grid, level_cell(x), level_cell(y)) == -1;
}

bool outside_view(gm::real x, gm::real y) {
    const int cam = gm::view_get_camera(0);
    const gm::real cx = gm::camera_get_view_x(cam), cy = gm::camera_get_view_y(cam);
    // A point exactly on the edge of the view still counts as inside.
    return x < cx || x > cx + gm::camera_get_view_width(cam) || y < cy || y > cy + gm::camera_get_view_height(cam);
}
