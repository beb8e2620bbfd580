/*
 * Puts the four keys into play: a table row gives each its sprite, item and message, and one pair
 * of handlers in swipe_key serves them all. On a touch the handler finds its row through
 * object_index, records the key as taken, shows the message, removes the instance and then adds
 * the item. That record is what create consults when a key is made at the same place again.
 */
#include "world/keys.h"

#include "assets/sprite_index.h"
#include "inventory/obj_inventory.h"
#include "startup/myglobal_store.h"
#include "runtime/objects.h"
#include "runtime/world.h"
#include "startup/display_text.h"
#include "startup/instance_registry.h"
#include "startup/object_indices.h"

namespace {

struct key_kind {
    int object;
    const char* name;
    int sprite;
    int item_id;
    std::string myglobal_store::*message;
    int duration;
};

constexpr key_kind key_kinds[] = {
    {obj_index::obj_yellow_key, "obj_yellow_key", spr::spr_key_yellow, 104, &myglobal_store::collect_yellow_key_message, 60},
    {obj_index::obj_green_key, "obj_green_key", spr::spr_key_green, 103, &myglobal_store::collect_green_key_message, 60},
    {obj_index::obj_red_key, "obj_red_key", spr::spr_key_red, 101, &myglobal_store::collect_red_key_message, 90},
    {obj_index::obj_blue_key, "obj_blue_key", spr::spr_key_blue, 102, &myglobal_store::collect_blue_key_message, 90},
};

// An index outside the table falls back to the yellow row, so a new kind of key needs its own row.
const key_kind& kind_of(int object) {
    for (const key_kind& k : key_kinds)
        if (k.object == object) return k;
    return key_kinds[0];
}

template <class T>
void define_key(const key_kind& k) {
    gm::define_object<T>({.index = k.object, .name = k.name, .parent = obj_index::obj_allKeys, .sprite = k.sprite,
                          .collisions = {gm::on_collision(obj_index::obj_player, &swipe_key::collide_player)}});
}

}  // namespace

void swipe_key::create() {
    my_id = get_my_id(*this);
    if (registry_create(*this) == gm::Value("False")) instance_destroy();
}

void swipe_key::collide_player(gm::Instance&) {
    // A full inventory has no room for the key, so it stays for a later visit.
    if (inv_check_if_in(0) != 1) return;
    const key_kind& kind = kind_of(object_index);
    // Works on the instance, so it comes before instance_destroy; without it the key would be back
    // when its place is next built.
    change_true_to_false(*this);
    if (const gm::Instance* player = gm::first_of(obj_index::obj_player))
        display_text(player->x, player->y, myglobal.*kind.message, 0, kind.duration);
    instance_destroy();
    // kind refers to the constant table and not to the instance, so it still holds after the
    // removal above.
    inv_add_item(kind.item_id, 1);
}

void define_keys() {
    gm::define_object<obj_allKeys>({.index = obj_index::obj_allKeys, .name = "obj_allKeys"});
    define_key<obj_yellow_key>(key_kinds[0]);
    define_key<obj_green_key>(key_kinds[1]);
    define_key<obj_red_key>(key_kinds[2]);
    define_key<obj_blue_key>(key_kinds[3]);
}
