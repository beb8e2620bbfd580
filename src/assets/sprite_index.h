#pragma once
// The sprite indices of the game. Sprites the game names by number keep that number; the
// others take numbers in a block per subsystem, so that no two sprites share one. Add a
// subsystem's sprites inside its own block.

namespace spr {

// ---- Numbers the game's code uses directly (0-199).
inline constexpr int spr_eased_digit_strip = 91;   // digits 0-9, 50-pixel cells
inline constexpr int spr_odometer_strip = 92;      // digits 0-9 and 0 again, 50 by 50 cells
inline constexpr int spr_information_icon = 102;
inline constexpr int spr_pause = 104;   // the pause screen's picture
// The light controllers' light shapes: the flashlight's cone and the round light without it.
inline constexpr int spr_light_cone = 22;
inline constexpr int spr_light_round = 23;
// The array inventory's cells and item pictures.
inline constexpr int spr_item_red_key = 39;
inline constexpr int spr_item_blue_key = 40;
inline constexpr int spr_item_green_key = 41;
inline constexpr int spr_item_yellow_key = 42;
inline constexpr int spr_inventory_slot = 43;
inline constexpr int spr_inventory_slot_selected = 44;
inline constexpr int spr_item_none = 45;
inline constexpr int spr_item_pistol = 54;
inline constexpr int spr_item_rpg = 56;
inline constexpr int spr_item_flamethrower = 58;
inline constexpr int spr_item_frostthrower = 61;
inline constexpr int spr_item_timedbomb = 63;
inline constexpr int spr_item_chucker = 66;
inline constexpr int spr_timedbomb_countdown = 64;   // the dropped bomb: one frame per half second of fuse
// The slot inventory: the demonstration's picture and the empty slot.
inline constexpr int spr_inv_controller = 78;
inline constexpr int spr_inv_slot_empty = 87;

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
inline constexpr int spr_key_red = 245;       // the swipe keys as they lie on the floor
inline constexpr int spr_key_blue = 246;
inline constexpr int spr_key_green = 247;
inline constexpr int spr_key_yellow = 248;
inline constexpr int spr_door_NS_open = 249;    // an older door standing open: its frame only
inline constexpr int spr_door_EW_open = 250;

// ---- Weapons, pick-ups, shots, explosions (280-339).
inline constexpr int spr_pickup_pistol = 280;
inline constexpr int spr_pickup_rpg = 281;
inline constexpr int spr_pickup_flamethrower = 282;
inline constexpr int spr_pickup_frostthrower = 283;
inline constexpr int spr_pickup_timedbomb = 284;
inline constexpr int spr_pickup_chucker = 285;
inline constexpr int spr_pistol_shot = 286;        // shots face right; the game turns them
inline constexpr int spr_rocket = 287;
inline constexpr int spr_flame_shot = 288;
inline constexpr int spr_frost_shot = 289;
inline constexpr int spr_explosion_small = 290;
inline constexpr int spr_explosion_big = 291;
inline constexpr int spr_bomb_shrapnel = 292;
inline constexpr int spr_grenade = 293;
inline constexpr int spr_grenade_shrapnel = 294;   // drawn at a fifth of its size

// ---- Turrets, enemies, friendly characters (340-379).
inline constexpr int spr_turret_base = 340;
inline constexpr int spr_turret_gun = 341;
inline constexpr int spr_enemy = 342;
inline constexpr int spr_friendly = 343;
inline constexpr int spr_enemy_room2 = 344;
inline constexpr int spr_turret_bullet = 345;
inline constexpr int spr_physics_enemy = 346;   // side view: image_xscale flips its facing

// ---- Player, crosshair, death screen (380-419).
inline constexpr int spr_player = 380;          // the avatar, seen from above, facing right
inline constexpr int spr_player_body = 381;     // the player's collision body (never drawn)
inline constexpr int spr_player_debug = 382;    // the path tool's double
inline constexpr int spr_detector = 383;
inline constexpr int spr_crosshair = 384;
inline constexpr int spr_yourdead = 385;

// ---- Inventory (420-459).
inline constexpr int spr_ground_item = 420;     // a dropped item before it shows its picture
inline constexpr int spr_inv_items = 421;       // the slot inventory's items, one frame each
inline constexpr int spr_inv_bag = 422;         // the panels' plates
inline constexpr int spr_inv_toolbar = 423;
inline constexpr int spr_inv_crafting = 424;
inline constexpr int spr_inv_equipment = 425;

// ---- Coins and score (460-479).
inline constexpr int spr_coin = 460;            // a gold coin turning on its edge

// ---- Title screen, menus, pause, messages (480-519).
inline constexpr int spr_spinning_building = 480;
inline constexpr int spr_twinkle_small = 481;
inline constexpr int spr_twinkle_big = 482;
inline constexpr int spr_switch_sound_fx = 483;
inline constexpr int spr_switch_music = 484;
inline constexpr int spr_switch_fullscreen = 485;

// ---- Developer tools (520-559).
inline constexpr int spr_room_marker = 520;      // a block's corner: a room block
inline constexpr int spr_corridor_marker = 521;  // a block's corner: a corridor block
inline constexpr int spr_bad_box = 522;          // usable flag and kind disagree
inline constexpr int spr_good_box = 523;
inline constexpr int spr_centre_marker = 524;

}  // namespace spr
