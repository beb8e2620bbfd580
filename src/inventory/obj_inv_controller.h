#pragma once
// The inventory demonstration: its own item database and the four recipes (when the game
// starts in its room), a bag and a toolbar filled at random, crafting, equipment and the
// hand; S saves the bag to a file, L loads one back, R restarts the room.

#include "runtime/instance.h"

class obj_inv_controller : public gm::Instance {
public:
    void game_start() override;
    void room_start() override;
    void room_end() override;
    void draw() override;
    void key_pressed(int vk) override;

    int mouse_inv = -1;
    int bag_inv = -1;
    int toolbar_inv = -1;
    int crafting_inv = -1;
    int equipment_inv = -1;
    int bag_panel = gm::noone;   // panels are instances: none is noone, never -1 (self)
    int toolbar_panel = gm::noone;
    int crafting_panel = gm::noone;
    int equipment_panel = gm::noone;

private:
    void save_bag();
    void load_bag();
};

// The file dialogs' filter.
inline constexpr const char* inventory_file_filter = "inventory files|*";

// Fills slots 0 .. slots - 1 of the inventory at random from the database's key list: for
// each slot a key index, the empty key or that key, and an amount, drawn in that order.
void inventory_random_fill(int inventory, int slots);
