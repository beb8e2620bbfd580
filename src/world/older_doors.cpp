/*
 * Handles locked doors that turn into open ones in place, both when made at a recorded place and
 * when touched with the right key. Each locked object has a table row naming its key, its message
 * and the object it becomes. Once changed, an instance has the open object's index, so later
 * touches go to the empty handler registered for open doors. Messages come from global here, not
 * from myglobal as with the other locked doors.
 */
#include "world/older_doors.h"

#include "assets/sprite_index.h"
#include "inventory/obj_inventory.h"
#include "runtime/objects.h"
#include "runtime/world.h"
#include "startup/display_text.h"
#include "startup/global_store.h"
#include "startup/instance_registry.h"
#include "startup/object_indices.h"

namespace {

struct older_door_kind {
    int object;
    const char* name;
    int sprite;
    int key_item;
    // A member pointer, so the text is read from global when the message is shown.
    std::string global_store::*no_key_message;
    int no_key_steps;
    int opens_into;
};

// Sprite names use another pair of directions than the object names: the NS rows take EW sprites
// and the EW rows take SW ones. define_older_doors picks rows by position, so the order matters.
constexpr older_door_kind older_door_kinds[] = {
    {obj_index::obj_doorNSYellowLocked, "obj_doorNSYellowLocked", spr::spr_door_EW_Yellow, 104,
     &global_store::no_yellow_key_message, 90, obj_index::obj_doorNSUnlocked},
    {obj_index::obj_doorEWYellowLocked, "obj_doorEWYellowLocked", spr::spr_door_SW_Yellow, 104,
     &global_store::no_yellow_key_message, 90, obj_index::obj_doorEWUnlocked},
    {obj_index::obj_doorEWBlueLocked, "obj_doorEWBlueLocked", spr::spr_door_SW_Blue, 102,
     &global_store::no_blue_key_message, 90, obj_index::obj_doorEWUnlocked},
    {obj_index::obj_doorNSRedLockerd, "obj_doorNSRedLockerd", spr::spr_door_EW_Red, 101,
     &global_store::no_red_key_message, 60, obj_index::obj_doorNSUnlocked},
};

constexpr gm::real unlocked_steps = 90;

// Gives sense only for a locked index; an open door's index is not in the table and would yield
// row 0.
const older_door_kind& kind_of(int object) {
    for (const older_door_kind& k : older_door_kinds)
        if (k.object == object) return k;
    return older_door_kinds[0];
}

template <class T>
void define_locked(const older_door_kind& k) {
    gm::define_object<T>({.index = k.object, .name = k.name, .parent = obj_index::obj_allDoors, .sprite = k.sprite,
                          .collisions = {gm::on_collision(obj_index::obj_player, &older_locked_door::collide_player)}});
}

template <class T>
void define_open(int object, const char* name, int sprite) {
    gm::define_object<T>({.index = object, .name = name, .parent = obj_index::obj_allDoors, .sprite = sprite,
                          .collisions = {gm::on_collision(obj_index::obj_player, &older_open_door::collide_player)}});
}

}  // namespace

void older_locked_door::create() {
    my_id = get_my_id(*this);
    // The row is looked up before the change, while object_index is still the locked door's. The
    // false argument skips the Destroy and Create events that could go with a change.
    if (registry_create(*this) == gm::Value("False")) instance_change(kind_of(object_index).opens_into, false);
}

void older_locked_door::collide_player(gm::Instance& player) {
    const older_door_kind& kind = kind_of(object_index);
    if (inv_check_if_in(kind.key_item) == 1) {
        display_text(player.x, player.y, global.unlocked_message, 0, unlocked_steps);
        // Marks the place while the instance is still the locked door; without this it would be
        // locked again when next made.
        change_true_to_false(*this);
        instance_change(kind.opens_into, false);
        return;
    }
    display_text(player.x, player.y, global.*kind.no_key_message, 0, kind.no_key_steps);
}

// The parent obj_allDoors is registered in define_locked_doors, not here.
void define_older_doors() {
    define_locked<obj_doorNSYellowLocked>(older_door_kinds[0]);
    define_locked<obj_doorEWYellowLocked>(older_door_kinds[1]);
    define_locked<obj_doorEWBlueLocked>(older_door_kinds[2]);
    define_locked<obj_doorNSRedLockerd>(older_door_kinds[3]);
    define_open<obj_doorNSUnlocked>(obj_index::obj_doorNSUnlocked, "obj_doorNSUnlocked", spr::spr_door_NS_open);
    define_open<obj_doorEWUnlocked>(obj_index::obj_doorEWUnlocked, "obj_doorEWUnlocked", spr::spr_door_EW_open);
}
