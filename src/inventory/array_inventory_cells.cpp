/*
 * Bounds-checked access to the item cells and the sprite table.
 */
#include "inventory/array_inventory_cells.h"

gm::real array_inventory_cells::cell(real n) const {
    const int i = n.to_int();
    return i >= 0 && i < static_cast<int>(inv.size()) ? inv[i] : real(0);
}

void array_inventory_cells::set_cell(real n, real item_id) {
    const int i = n.to_int();
    if (i < 0) return;
    // Writing past the end grows the row: setting cell 35 of 31 cells makes 36, with the new cells
    // between left empty at 0.
    if (i >= static_cast<int>(inv.size())) inv.resize(i + 1, 0);
    inv[i] = item_id;
}

int array_inventory_cells::sprite_of(real item_id) const {
    const int id = item_id.to_int();
    return id >= 0 && id < static_cast<int>(sprite.size()) ? sprite[id].to_int() : -1;
}
