#pragma once
// The equipment panel: helmet, body, two hands and feet. A press passes to the base panel
// only when the stack in hand fits the pressed slot; the "Armor:" text under the panel adds
// up the "defense" of everything equipped.

#include "inventory/inv_panel.h"

class obj_inv_equipment : public obj_inv_panel {
public:
    void create() override;
    void end_step() override;
    void draw() override;
    void user_event(int n, gm::Instance* other) override;

    gm::real armor_rating = 0;
    int text_color = 0;
    int helmet_slot = -1;
    int body_slot = -1;
    int left_hand_slot = -1;
    int right_hand_slot = -1;
    int feet_slot = -1;
};

// Whether the stack in hand may go into that slot of the calling equipment panel.
bool inv_equipment_allowed(const obj_inv_equipment& panel, int slot);

// The kind of an item key: the part before its first "_" ("" without one).
std::string item_kind(const std::string& key);

// How far right of the bag the equipment panel keeps, so the two never overlap.
inline constexpr gm::real equipment_shift_right = 300;
