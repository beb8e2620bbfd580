#pragma once
// Sprites of the turrets (a fixed base and a gun that turns on it), the walking enemies and
// the friendly characters, all seen from above.

namespace assets {

void register_enemy_sprites();

}  // namespace assets
