#pragma once
// Panels show a slot inventory as slot instances the player presses with the mouse. The
// base panel moves stacks between the pressed slot and the hand (the mouse panel's one
// slot); its children lay their slots out and refine the presses.
//
// User events of a panel: 0 lay out the slots, 1 the inventory changed, 2 left press and
// 3 right press on one of its slots (other: the slot), 4 a slot refreshed (other: the
// slot), 15 the panel is going away. A slot's user event 0 refreshes it from the inventory.

#include <string>
#include <vector>

#include "runtime/instance.h"

namespace panel_event {
inline constexpr int lay_out = 0;
inline constexpr int changed = 1;
inline constexpr int left_press = 2;
inline constexpr int right_press = 3;
inline constexpr int slot_refreshed = 4;
inline constexpr int going_away = 15;
}  // namespace panel_event

class obj_inv_panel : public gm::Instance {
public:
    void create() override;
    void destroy() override;
    void room_end() override;
    void user_event(int n, gm::Instance* other) override;

    int inv = -1;                           // the inventory shown (not owned)
    std::vector<int> slots;                 // slot instance of each inventory slot
    bool slots_made = false;                // slots is the array (it starts as -1)
    bool inventory_changed_callback = true;

protected:
    void left_press(gm::Instance& pressed);
    void right_press(gm::Instance& pressed);
};

class obj_inv_slot : public gm::Instance {
public:
    void create() override;
    void end_step() override;
    void draw_end() override;
    void mouse_event(const gm::MouseEvent& e) override;
    void user_event(int n, gm::Instance* other) override;

    int item = -1;        // the record shown at the last refresh; -1 when empty
    std::string key;
    gm::real amount = 0;
    gm::real rel_x = 0, rel_y = 0;
    int panel = -1;
    int inv = -1;
    int index = -1;

private:
    void refresh();
};

// A new panel of that object showing the inventory at (x, y): its slots laid out and its
// inventory-changed event run once. Returns its instance id.
int inv_panel_create(int inventory, int panel_object, gm::real x, gm::real y);
// A new slot of the panel for inventory slot index, at the offset from the panel, stored in
// the panel's slots and refreshed. Returns its instance id.
int inv_slot_create(gm::real rel_x, gm::real rel_y, int panel, int index);
// The calling panel's wish to hear of inventory changes, first set when enabled is given.
bool inv_changed_event_enabled();
bool inv_changed_event_enabled(bool enabled);

// The hand: the first mouse panel's slot, or nullptr when there is none.
obj_inv_slot* held_slot();
// The first mouse panel's inventory, or -1.
int held_inventory();
// The slot instance of a panel's slots array entry, or nullptr.
obj_inv_slot* slot_at(const obj_inv_panel& panel, int n);
