#pragma once
// The sprite indices of the game. Sprites the game names by number keep that number; the
// others take numbers in a block per subsystem, so that no two sprites share one. Add a
// subsystem's sprites inside its own block.

namespace spr {

// ---- Numbers the game's code uses directly (0-199).
inline constexpr int spr_information_icon = 102;

// ---- Level tileset and generator (200-229).

// ---- Doors, keys, elevators, furniture, windows (230-279).

// ---- Weapons, pick-ups, shots, explosions (280-339).

// ---- Turrets, enemies, friendly characters (340-379).

// ---- Player, crosshair, death screen (380-419).

// ---- Inventory (420-459).

// ---- Coins and score (460-479).

// ---- Title screen, menus, pause, messages (480-519).
inline constexpr int spr_spinning_building = 480;
inline constexpr int spr_twinkle_small = 481;
inline constexpr int spr_twinkle_big = 482;
inline constexpr int spr_switch_sound_fx = 483;
inline constexpr int spr_switch_music = 484;
inline constexpr int spr_switch_fullscreen = 485;

// ---- Developer tools (520-559).

}  // namespace spr
