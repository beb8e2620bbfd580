#pragma once
// The room that shows the inventory demonstration, and the developer's trip there from a
// floor and back: F9 on a floor goes to it, F9 there goes back to a floor of the same stage
// and level, built anew, with the array inventory's cells kept.

class obj_inventory;

inline constexpr const char* inventory_demo_room_name = "inventory_demo";
inline constexpr int vk_inventory_demo = 120;   // F9

// Adds the slot inventory's panel objects, the controller, the way back and the room.
void define_inventory_demo();
// The room's index, -1 before it is defined.
int inventory_demo_room();

// From a floor: keeps the array inventory's cells and goes to the demonstration.
void leave_floor_for_inventory_demo(const obj_inventory& cells);
// On a floor's Room Start: the cells kept on the way out come back.
void restore_cells_after_inventory_demo(obj_inventory& cells);
