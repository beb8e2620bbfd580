#pragma once
// The crafting panel: four ingredient slots and a result slot that shows the product of the
// recipe the ingredients make. A left press on the product takes it into the hand and uses
// up one item of every ingredient slot.

#include <vector>

#include "inventory/inv_panel.h"

class obj_inv_crafting : public obj_inv_panel {
public:
    void create() override;
    void user_event(int n, gm::Instance* other) override;

    std::vector<int> crafting_slots;   // the four ingredient slots (-1 until laid out)
    int result_slot = -1;

private:
    void recompute_result();
    void take_product();
};
