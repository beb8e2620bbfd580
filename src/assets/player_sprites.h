#pragma once
// The sprites of the player subsystem and of the array inventory: the avatar seen from above,
// its collision body and debug double, the detectors, the crosshair, the death picture, the
// inventory cells and the item pictures.

void register_player_sprites();
