#pragma once
// The sprite indices of the game. Sprites the game names by number keep that number; the
// others take numbers in a block per subsystem, so that no two sprites share one. Add a
// subsystem's sprites inside its own block.

namespace spr {

// ---- Numbers the game's code uses directly (0-199).
inline constexpr int spr_red_key = 39;
inline constexpr int spr_blue_key = 40;
inline constexpr int spr_green_key = 41;
inline constexpr int spr_yellow_key = 42;
inline constexpr int spr_inv_slot = 43;
inline constexpr int spr_inv_slot_selected = 44;
inline constexpr int spr_inv_empty = 45;
inline constexpr int spr_pistol = 54;
inline constexpr int spr_rpg = 56;
inline constexpr int spr_flamethrower = 58;
inline constexpr int spr_frostthrower = 61;
inline constexpr int spr_timedbomb = 63;
inline constexpr int spr_chucker = 66;

// ---- Level tileset and generator (200-229).

// ---- Doors, keys, elevators, furniture, windows (230-279).
inline constexpr int spr_door_EW_Yellow = 230;
inline constexpr int spr_door_EW_Green = 231;
inline constexpr int spr_door_EW_Red = 232;
inline constexpr int spr_door_EW_Blue = 233;
inline constexpr int spr_door_SW_Yellow = 234;
inline constexpr int spr_door_SW_Green = 235;
inline constexpr int spr_door_SW_Red = 236;
inline constexpr int spr_door_SW_Blue = 237;
inline constexpr int spr_elevator_up = 238;
inline constexpr int spr_elevator_down = 239;
inline constexpr int spr_comp_chair = 240;
inline constexpr int spr_window = 241;
inline constexpr int spr_comp_desk = 242;
inline constexpr int spr_blocker = 243;
inline constexpr int spr_tile_probe = 244;   // the generator's mask: one tile

// ---- Weapons, pick-ups, shots, explosions (280-339).

// ---- Turrets, enemies, friendly characters (340-379).
inline constexpr int spr_turret_base = 340;
inline constexpr int spr_turret_gun = 341;
inline constexpr int spr_enemy = 342;
inline constexpr int spr_friendly = 343;

// ---- Player, crosshair, death screen (380-419).

// ---- Inventory (420-459).

// ---- Coins and score (460-479).

// ---- Title screen, menus, pause, messages (480-519).

// ---- Developer tools (520-559).

}  // namespace spr
