#pragma once
// The toolbar (one row of slots that stays put), the bag (rows of five that keep near the
// view's centre) and the mouse panel (the hand: one slot at the pointer, which also names
// the item under the pointer).

#include "inventory/inv_panel.h"

class obj_inv_toolbar : public obj_inv_panel {
public:
    void user_event(int n, gm::Instance* other) override;
};

class obj_inv_bag : public obj_inv_panel {
public:
    void end_step() override;
    void user_event(int n, gm::Instance* other) override;
};

class obj_inv_mouse : public obj_inv_panel {
public:
    void end_step() override;
    void draw_end() override;
    void user_event(int n, gm::Instance* other) override;
};

// The bag's and the equipment panel's place: 100 pixels left of and above the view's centre,
// plus a shift to the right.
void place_by_view_centre(gm::Instance& panel, gm::real shift_right);
