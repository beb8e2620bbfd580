/*
 * Tracks placed instances through two parallel lists in myglobal, one of keys and one of flags. A
 * lookup builds the key from the current room, position and scales, finds its index in the first
 * list and uses that index in the second. An instance that has moved or been rescaled since it was
 * registered therefore yields a different key.
 */
#include "startup/instance_registry.h"

#include "runtime/ds_list.h"
#include "runtime/number_text.h"
#include "runtime/rooms.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"

namespace {

const std::string failure_key = "Failure!";

void set_own_flag(const gm::Instance& self, const char* flag) {
    gm::ds_list_replace(myglobal.custom_id_used, get_my_position(get_my_id(self)), flag);
}

}  // namespace

std::string get_my_id(const gm::Instance& self) {
    return gm::room_get_name(gm::room()) + "," + gm::string(self.x) + "," + gm::string(self.y) + "," +
           gm::string(self.image_xscale) + "," + gm::string(self.image_yscale);
}

int assign_id(int instance) {
    const gm::Instance* found = gm::world().find(instance);
    // Missing instances share one key, so only the first of them adds an entry.
    const std::string key = found && found->is_live() ? get_my_id(*found) : failure_key;
    const int already = get_my_position(key);
    if (already == -1) {
        // Both lists grow together, which keeps a key and its flag at one index.
        gm::ds_list_add(myglobal.custom_id, key);
        gm::ds_list_add(myglobal.custom_id_used, "True");
    }
    return already;
}

int get_my_position(const std::string& key) { return gm::ds_list_find_index(myglobal.custom_id, key); }

gm::Value am_I_used(int position) { return gm::ds_list_find_value(myglobal.custom_id_used, position); }

gm::Value registry_create(const gm::Instance& self) { return am_I_used(get_my_position(get_my_id(self))); }

void change_true_to_false(const gm::Instance& self) { set_own_flag(self, "False"); }

void change_false_to_true(const gm::Instance& self) { set_own_flag(self, "True"); }
