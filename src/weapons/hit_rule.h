#pragma once
// What every shot, bomb, grenade, fragment and explosion shares: the kinds of instance it
// meets, the selected weapon's row read at the moment of a hit, the damage it deals, the
// change into the weapon's impact object, and the two ends of a flight (a blocked or off-grid
// cell of the level grid, and the edge of view 0).

#include "runtime/instance.h"
#include "startup/object_indices.h"
#include "startup/weapon_table.h"

namespace hit_kind {
// The walking enemies and the turret parts share this parent.
inline constexpr int enemy_kind_a = obj_index::obj_enemy_parent;
// The friendly character.
inline constexpr int enemy_kind_b = obj_index::obj_goodguy_room1;
// Only flame shots hit it.
inline constexpr int flame_target = obj_index::obj_turretGun;
inline constexpr int wall_kind = obj_index::obj_impassable;
}  // namespace hit_kind

// The row of the selected weapon, or the unarmed row when the selection lies outside the table
// (nothing in it then: no damage and the impact that removes the shot).
const weapon_row& selected_weapon();

// The variables a hit reads and writes on the instance it meets; null where it has none.
struct hit_fields {
    gm::real* myhealth = nullptr;
    gm::real* spd = nullptr;
    gm::real* min_speed = nullptr;
};
hit_fields hit_fields_of(gm::Instance& target);

// Lowers target's myhealth by times the selected weapon's damage.
void deal_damage(gm::Instance& target, gm::real times = 1);

// self becomes the selected weapon's impact object (with or without its events); one that
// becomes obj_noexplosion is gone at once either way. Returns the changed instance; self
// must not be used afterwards.
gm::Instance* change_into_impact(gm::Instance& self, bool perform_events);
// The same with a named object.
gm::Instance* change_into(gm::Instance& self, int obj, bool perform_events);

// The level-grid cell of a point: each coordinate's whole part divided by 32, toward zero.
int level_cell(gm::real coordinate);
// True when the cell under (x, y) is blocked or outside the level grid.
bool level_cell_blocked(gm::real x, gm::real y);
// True when (x, y) lies beyond an edge of view 0's camera (a point on an edge stays inside).
bool outside_view(gm::real x, gm::real y);
