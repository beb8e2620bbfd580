/*
 * Fills the object table for the weapons in flight with one call. It registers the shared parent
 * and the two self-removing objects itself and leaves the others to the define function of each
 * group.
 */
#include "weapons/weapon_objects.h"

#include "runtime/objects.h"
#include "startup/object_indices.h"
#include "weapons/chucker_hand.h"
#include "weapons/grenade.h"
#include "weapons/impacts.h"
#include "weapons/no_weapon.h"
#include "weapons/shots.h"
#include "weapons/stream_shots.h"
#include "weapons/timed_bomb.h"
#include "weapons/weapon_effect.h"

void define_weapon_objects() {
    // The parent is registered ahead of the objects that name it.
    gm::define_object<obj_weapon_flight>({.index = obj_index::obj_weapon_flight, .name = "obj_weapon_flight"});
    gm::define_object<obj_nobullet>({.index = obj_index::obj_nobullet, .name = "obj_nobullet"});
    gm::define_object<obj_noweapon>({.index = obj_index::obj_noweapon, .name = "obj_noweapon"});
    define_impacts();
    define_shots();
    define_stream_shots();
    define_timed_bomb();
    define_grenade();
    define_chucker_hand();
    define_weapon_effect();
}
