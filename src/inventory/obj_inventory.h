#pragma once
// The array inventory that play uses: 30 cells, each holding one item id (a key 101-104 or
// a weapon 201-206) or 0 for empty, in the one obj_inventory of the level room. The inv_
// scripts reach it through the object, so any instance may call them; with no
// obj_inventory they see no cells at all.

#include <string>
#include <vector>

#include "inventory/array_inventory_cells.h"
#include "runtime/instance.h"
#include "runtime/real.h"

class obj_inventory : public gm::Instance, public array_inventory_cells {
public:
    using real = gm::real;

    void create() override;
    void step() override;       // the strip's pointer handling, while it is shown
    void draw_gui() override;   // the strip, while it is shown
    void key_pressed(int vk) override;   // Q: the hint of the item in cell 1; F9: the inventory demonstration
    void room_start() override;          // cells kept over a trip to the demonstration come back
};

// The item table, in the order the inventory defines it.
struct inventory_item {
    int item_id;
    const char* name;
    int sprite;
};
const std::vector<inventory_item>& inventory_item_table();

// Layout variables and the item table of the calling inventory.
void inventory_globals(obj_inventory& self);
void inv_create_item(obj_inventory& self, int item_id, int sprite, const std::string& name);

// Writes item_id into the first count empty cells, lowest first; what does not fit is lost.
// True when every copy found a cell.
bool inv_add_item(gm::real item_id, gm::real count);
// inv_add_item, then a ground item under the pointer for every copy that found no cell.
void inv_add_or_drop(gm::real item_id, gm::real count);
// A ground item of item_id under the pointer (16 px left of and above it).
void inv_drop_item(gm::real item_id);
// The key hint of self.item as a message box ("This Key Will Unlock Red Doors", ...); other
// items show nothing. The two are the left- and right-button versions and do the same.
void inv_item_action_left(const array_inventory_cells& self);
void inv_item_action_right(const array_inventory_cells& self);
// 1 when some cell holds item_id (inv_check_if_in(0): some cell is empty), else 0.
gm::real inv_check_if_in(gm::real item_id);
// Empties the lowest cell holding item_id / every cell holding it.
void inv_remove_item(gm::real item_id);
void inv_remove_item_all(gm::real item_id);
// The lowest cell number holding item_id, 0 when none does.
gm::real inv_get_first_slot_of(gm::real item_id);
// 1 when that cell holds item_id, else 0.
gm::real inv_check_slot_for(gm::real cell, gm::real item_id);

// Adds obj_inventory to the object table.
void define_obj_inventory();
