#pragma once
// Sprites of the inventory strip: a cell, the cell under the pointer, and the empty item.

namespace assets {

void register_inventory_sprites();

}  // namespace assets
