#pragma once
// Sprites of the six weapons, as they lie on the floor to be picked up and as the inventory
// and the weapon panel show them. The pistol and the RPG have five frames (a glint running
// along the barrel); their pick-ups show the last.

namespace assets {

void register_weapon_sprites();

}  // namespace assets
