#pragma once
// Sprites of the floor's fittings: the four swipe keys, the eight locked doors, the two
// elevators, the office chair and desk, the outer windows and the blocker markers.

namespace assets {

void register_world_sprites();

}  // namespace assets
