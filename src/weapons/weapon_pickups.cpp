/*
 * Turns a walked-over pick-up into a carried and selected weapon. One table holds all that differs
 * between the six kinds, and the shared create and collide_player find their row in it by the
 * instance's object_index. The collected flag in myglobal links the two: collide_player sets it,
 * and create reads it to remove a later copy.
 */
#include "weapons/weapon_pickups.h"

#include "assets/sprite_index.h"
#include "inventory/obj_inventory.h"
#include "startup/myglobal_store.h"
#include "runtime/objects.h"
#include "runtime/world.h"
#include "startup/display_text.h"
#include "startup/object_indices.h"

namespace {

struct pickup_kind {
    int object;
    const char* name;
    int sprite;
    int weapon_row;
    int item_id;
    // A pointer to the store's flag for this weapon, which lets one function read and set the
    // right flag for any kind.
    gm::real myglobal_store::*collected;
    int first_frame;
    const char* message;
};

using mg = myglobal_store;
// The order counts, because define_weapon_pickups takes the rows by position. The first row, for
// example, makes obj_pistol grant item 201, select weapon row 1 and show frame 4 of its sprite.
constexpr pickup_kind pickup_kinds[] = {
    {obj_index::obj_pistol, "obj_pistol", spr::spr_pickup_pistol, 1, 201, &mg::obj_pistol_collected, 4, "pistol collected"},
    {obj_index::obj_rpg, "obj_rpg", spr::spr_pickup_rpg, 2, 202, &mg::obj_rpg_collected, 4, "rpg collected"},
    {obj_index::obj_flamethrower, "obj_flamethrower", spr::spr_pickup_flamethrower, 3, 203, &mg::obj_flamethrower_collected, 0,
     "Flamethrower collected"},
    {obj_index::obj_frostthrower, "obj_frostthrower", spr::spr_pickup_frostthrower, 4, 204, &mg::obj_frostthrower_collected, 0,
     "Frostthrower collected"},
    {obj_index::obj_timedbomb, "obj_timedbomb", spr::spr_pickup_timedbomb, 5, 205, &mg::obj_timedbomb_collected, 0,
     "TimedBomb collected"},
    {obj_index::obj_chucker, "obj_chucker", spr::spr_pickup_chucker, 6, 206, &mg::obj_chucker_collected, 0, "Chucker collected"},
};

constexpr int message_duration = 90;

// An object that is not in the table gets the pistol's row, so the result is always a valid
// reference into the constant table.
const pickup_kind& kind_of(int object) {
    for (const pickup_kind& k : pickup_kinds)
        if (k.object == object) return k;
    return pickup_kinds[0];
}

template <class T>
void define_pickup(const pickup_kind& k) {
    // T only decides which class is made; all six share the handler of weapon_pickup.
    gm::define_object<T>({.index = k.object, .name = k.name, .parent = obj_index::obj_all_weapons, .sprite = k.sprite,
                          .collisions = {gm::on_collision(obj_index::obj_player, &weapon_pickup::collide_player)}});
}

}  // namespace

void weapon_pickup::create() {
    const pickup_kind& kind = kind_of(object_index);
    image_index = kind.first_frame;
    // The sprite's frame is chosen by first_frame, so it must not animate away from it.
    image_speed = 0;
    if (myglobal.*kind.collected == 1) instance_destroy();
}

void weapon_pickup::collide_player(gm::Instance&) {
    // A full inventory has no room for the weapon, so the pick-up waits for a later visit.
    if (inv_check_if_in(0) != 1) return;
    const pickup_kind& kind = kind_of(object_index);
    myglobal_store& store = myglobal;
    // The store is changed only after the inventory test has passed, so a refused pick-up leaves
    // no flag set and can be tried again.
    inv_add_item(kind.item_id, 1);
    store.*kind.collected = 1;
    store.weapon_collected = 1;
    store.weapon_using = kind.weapon_row;
    // Row 6 needs a table of at least 7 entries. With a shorter one the write is skipped, though
    // the weapon is still selected.
    if (store.weaponArray.size() > static_cast<size_t>(kind.weapon_row))
        store.weaponArray[static_cast<size_t>(kind.weapon_row)].col_available = 1;
    store.amountofweaponscarrying += 1;
    // The message needs a position, so without a player it is left out while the weapon is still
    // granted.
    if (const gm::Instance* player = gm::first_of(obj_index::obj_player))
        display_text(player->x, player->y, kind.message, 0, message_duration);
    instance_destroy();
}

void define_weapon_pickups() {
    // The parent goes in first, as each pick-up below names its index.
    gm::define_object<obj_all_weapons>({.index = obj_index::obj_all_weapons, .name = "obj_all_weapons"});
    define_pickup<obj_pistol>(pickup_kinds[0]);
    define_pickup<obj_rpg>(pickup_kinds[1]);
    define_pickup<obj_flamethrower>(pickup_kinds[2]);
    define_pickup<obj_frostthrower>(pickup_kinds[3]);
    define_pickup<obj_timedbomb>(pickup_kinds[4]);
    define_pickup<obj_chucker>(pickup_kinds[5]);
}
