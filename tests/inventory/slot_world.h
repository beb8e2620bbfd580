#pragma once
// A world with the game's objects and a small item database read from its own folder, and a
// panel that writes down every slot refresh and change notice it receives, in order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../runtime/temp_folders.h"
#include "../startup/startup_world.h"
#include "inventory/inv_panel.h"
#include "inventory/item_database.h"
#include "inventory/slot_inventory.h"
#include "runtime/ds.h"
#include "runtime/ds_map.h"
#include "runtime/number_text.h"
#include "runtime/objects.h"
#include "runtime/world.h"

// Refreshed slot indices in order; "changed" counts the inventory-changed events.
class test_recorder_panel : public obj_inv_panel {
public:
    void user_event(int n, gm::Instance* other) override {
        if (n == panel_event::lay_out) {
            for (int i = 0; i < static_cast<int>(slots.size()); ++i) inv_slot_create(0, 0, id, i);
        } else if (n == panel_event::slot_refreshed) {
            if (laid_out) refreshed.push_back(dynamic_cast<obj_inv_slot&>(*other).index);
        } else if (n == panel_event::changed) {
            laid_out = true;
            ++changed;
        } else {
            obj_inv_panel::user_event(n, other);
        }
    }
    std::vector<int> refreshed;
    int changed = 0;
    bool laid_out = false;
};

inline constexpr int test_recorder_object = 469;

class SlotWorld : public StartupWorld {
protected:
    SlotWorld() {
        TempFolders::put(folders_.program("items.csv"),
                         "key,name,stack_size,category,defense,sprite,image\n"
                         "string,string,real,string,real,string,real\n"
                         "food_cheese,Cheese,20,,,spr_inv_items,9\n"
                         "food_bread,Bread,20,,,spr_inv_items,8\n"
                         "weapon_iron_sword,Iron Sword,1,,,spr_inv_items,16\n"
                         "potion_health,Health Potion,10,,,spr_inv_items,13\n"
                         "armor_iron_helmet,Iron Helmet,1,helmet,2,spr_inv_items,1\n");
        ex_init(global);
        ex_db_load(global, {"items.csv"});
        gm::define_object<test_recorder_panel>({.index = test_recorder_object, .name = "test_recorder",
                                                .parent = obj_index::obj_inv_panel});
    }

    static int record(const char* key) { return gm::to_real(ex_db_get(global, key)).to_int(); }
    // A recorder panel on the inventory; what it wrote at its creation is forgotten.
    static test_recorder_panel& watch(int inventory) {
        const int id = inv_panel_create(inventory, test_recorder_object, 0, 0);
        test_recorder_panel& panel = *gm::find<test_recorder_panel>(id);
        panel.changed = 0;
        return panel;
    }
    static std::string key_at(int inventory, int slot) { return ex_inv_get_key(inventory, slot).as_string(); }
    static double amount_at(int inventory, int slot) { return gm::to_real(ex_inv_get_amount(inventory, slot)).value(); }
    static double size_of(int inventory) { return gm::to_real(gm::ds_map_find_value(inventory, "size")).value(); }

    TempFolders folders_;
};
