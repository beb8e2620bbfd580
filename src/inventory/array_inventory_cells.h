#pragma once
// The array inventory's state as the strip and the ground items read it: 30 cells of item ids
// (0 empty; cell 0 unused), the picture of each item id, the strip's layout and its pointer
// and drag state. obj_inventory derives from it.

#include <string>
#include <vector>

#include "runtime/real.h"

struct array_inventory_cells {
    using real = gm::real;

    std::vector<real> inv = std::vector<real>(31, 0);   // inv[1] .. inv[total_slots]
    std::vector<real> sprite;                           // sprite number by item id
    std::vector<std::string> text;                      // item name by item id

    real total_slots = 30;
    real slots_in_row = 29;   // a row holds slots_in_row + 1 cells
    real slot_size = 32;
    real inventory_x = 32;    // the strip's top-left corner on the GUI layer
    real inventory_y = 736;
    int slot_sprite = 43;
    int slot_selected = 44;

    // Pointer and drag state of the strip.
    real hover = 0, row = 0, column = 0, selected = 0;
    real hold = 0, select1 = 0, select2 = 0, selectid1 = 0, selectid2 = 0;
    real item = 0;   // the id a key hint reads

    // The cell's content; 0 for a cell outside the row.
    real cell(real n) const;
    void set_cell(real n, real item_id);
    // The picture of an item id; -1 for an id without one.
    int sprite_of(real item_id) const;
};
