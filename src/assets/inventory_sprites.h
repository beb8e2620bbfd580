#pragma once
// The slot inventory's pictures: the empty slot, the item frames, the panels' plates and
// the demonstration's backdrop.

namespace assets {
void register_inventory_sprites();
}
