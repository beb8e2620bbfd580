#include "startup/instance_registry.h"

#include <unordered_map>

#include "runtime/ds_list.h"
#include "runtime/number_text.h"
#include "runtime/rooms.h"
#include "runtime/world.h"
#include "level/generator/myglobal_access.h"

namespace {

const std::string failure_key = "Failure!";

// Where each key first stands in the key list. Keys are only ever appended, so the index
// catches up by reading the list's new tail; a new or shortened list starts it afresh. Every
// placed instance asks, and a long run's list holds thousands of keys.
struct key_index {
    int list = -1;
    int indexed = 0;
    std::unordered_map<std::string, int> first;

    int find(int key_list, const std::string& key) {
        const int size = gm::ds_list_size(key_list);
        if (key_list != list || size < indexed) *this = key_index{key_list, 0, {}};
        for (; indexed < size; ++indexed)
            first.emplace(gm::string(gm::ds_list_find_value(list, indexed)), indexed);
        const auto found = first.find(key);
        return found == first.end() ? -1 : found->second;
    }
};

key_index& registry_index() {
    static key_index index;
    return index;
}

void set_own_flag(const gm::Instance& self, const char* flag) {
    gm::ds_list_replace(myglobal().custom_id_used, get_my_position(get_my_id(self)), flag);
}

}  // namespace

std::string get_my_id(const gm::Instance& self) {
    return gm::room_get_name(gm::room()) + "," + gm::string(self.x) + "," + gm::string(self.y) + "," +
           gm::string(self.image_xscale) + "," + gm::string(self.image_yscale);
}

int assign_id(int instance) {
    const gm::Instance* found = gm::world().find(instance);
    const std::string key = found && found->is_live() ? get_my_id(*found) : failure_key;
    const int already = get_my_position(key);
    if (already == -1) {
        gm::ds_list_add(myglobal().custom_id, key);
        gm::ds_list_add(myglobal().custom_id_used, "True");
    }
    return already;
}

int get_my_position(const std::string& key) { return registry_index().find(myglobal().custom_id, key); }

gm::Value am_I_used(int position) { return gm::ds_list_find_value(myglobal().custom_id_used, position); }

gm::Value registry_create(const gm::Instance& self) { return am_I_used(get_my_position(get_my_id(self))); }

void change_true_to_false(const gm::Instance& self) { set_own_flag(self, "False"); }

void change_false_to_true(const gm::Instance& self) { set_own_flag(self, "True"); }
