#pragma once
// Two older scripts that open bag panels of global.my_inventory, the 20-slot inventory made at
// start-up; no floor calls them, the player template's test room does.

#include "runtime/instance.h"

// A bag panel of global.my_inventory at the caller's position (it then keeps near the view's
// centre); kept in global.visible_inevtory.
void display_inventory_middle_screen(const gm::Instance& caller);

// In a step in which P went down: opens a bag panel of global.my_inventory with a hand of its
// own, or closes them. Closing puts what the hand holds back into the bag, then destroys the
// hand's panel and inventory, so every opening makes one hand and every closing frees it.
void inventory_on_off_p();

// Calls inventory_on_off_p every step: what the test room places to reach it.
class obj_inv_older_panels : public gm::Instance {
public:
    void step() override { inventory_on_off_p(); }
};
