#pragma once
// An item lying in the room, dropped from the inventory strip: it shows the item's picture
// from the step after it is made, goes back into the first free cell when clicked, and
// disappears after 1800 steps. One carrying item 0 removes itself at once.

#include "runtime/instance.h"

class obj_ground_item : public gm::Instance {
public:
    void create() override;
    void alarm_event(int n) override;
    void mouse_event(const gm::MouseEvent& e) override;

    gm::real itemid = 0;   // set by the dropper right after creation
    gm::real despawn_time = 1800;
};

// Creates a ground item with item_id 16 pixels left of and above (x, y), the pointer's spot.
int drop_ground_item(gm::real item_id, gm::real x, gm::real y, gm::real slot_size);

// Adds obj_ground_item to the object table.
void define_obj_ground_item();
