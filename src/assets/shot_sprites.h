#pragma once
// Sprites of what the weapons set flying: the pistol shot, the rocket, the flame and frost
// shots, the small and the big explosion (animated fireballs that turn to smoke), the timed
// bomb with its countdown, the grenade and the two kinds of shrapnel.

namespace assets {

void register_shot_sprites();

}  // namespace assets
