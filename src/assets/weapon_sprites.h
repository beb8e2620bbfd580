#pragma once
// Sprites of the six weapon pick-ups as they lie on the floor. The pistol and the RPG have
// five frames (a glint running along the barrel); their pick-ups show the last.

namespace assets {

void register_weapon_sprites();

}  // namespace assets
