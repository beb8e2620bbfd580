/*
 * Builds an empty inventory as a map that holds a grid with one row per slot.
 */
#include "inventory/ex_inv_create.h"

#include "runtime/ds_grid.h"
#include "runtime/ds_map.h"

int ex_inv_create(int slots) {
    int inventory = gm::ds_map_create();
    gm::ds_map_set(inventory, "max_size", slots);
    gm::ds_map_set(inventory, "size", 0);
    int grid = gm::ds_grid_create(5, slots);
    // The grid's number is stored as a typed handle, so the value itself tells that it refers to a
    // grid.
    gm::ds_map_set(inventory, "items", gm::Value(gm::Handle{gm::handle_kind::ds_grid, static_cast<double>(grid)}));
    for (int row = 0; row < slots; ++row) {
        gm::ds_grid_set(grid, 0, row, row);
        gm::ds_grid_set(grid, 1, row, "");
        gm::ds_grid_set(grid, 2, row, 0);
        gm::ds_grid_set(grid, 3, row, "");
        gm::ds_grid_set(grid, 4, row, -1);
    }
    return inventory;
}
