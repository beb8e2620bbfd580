#pragma once
// The strip of inventory cells on the GUI layer, shown while myglobal.show_inventory is 1:
// the pointer's cell, dragging one cell onto another (the two swap), key hints on a click,
// and dropping a dragged item into the room by releasing it off the strip.

#include <functional>

#include "inventory/array_inventory_cells.h"

// What the strip asks of the inventory behind it.
struct strip_actions {
    std::function<void(gm::real item_id)> drop_item;   // into the room under the pointer
    std::function<void()> item_action_left;            // the hint of cells.item
    std::function<void()> item_action_right;
};

// The cells the strip shows: whole rows of slots_in_row + 1 cells.
gm::real strip_rows(const array_inventory_cells& cells);
// Sets hover, row, column and selected for a pointer at (gui_x, gui_y) on the GUI layer; a
// point counts when it lies strictly inside the shown rows.
void strip_point(array_inventory_cells& cells, gm::real gui_x, gm::real gui_y);

// The strip's Step (the pointer read on the GUI layer).
void inventory_strip_step(array_inventory_cells& cells, const strip_actions& actions);
// The strip's Draw GUI: cell backgrounds, contents, and the dragged item at the pointer.
void inventory_strip_draw_gui(const array_inventory_cells& cells);
// Q: the hint of the item in cell 1, whether the strip is shown or not.
void inventory_strip_key_q(array_inventory_cells& cells, const strip_actions& actions);
