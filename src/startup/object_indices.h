#pragma once
// The object indices of the game: the numbers by which its code names each object.
// Objects the game gives a number keep it; the others take numbers from 200 up, in a block per
// subsystem (start-up and generator 200-239, population props 240-299, player 300-339,
// weapons 340-399, enemies 400-439, inventory 440-469, score 470-489, front end 490-519,
// developer tools 520-559), so that no two objects ever share one.

namespace obj_index {

inline constexpr int obj_loader = 0;
inline constexpr int myglobal = 1;
inline constexpr int obj_init_globals = 2;
inline constexpr int obj_generate_level = 3;
inline constexpr int obj_fade = 4;
inline constexpr int obj_display_text = 5;
inline constexpr int obj_start_createroom = 6;
inline constexpr int obj_change_screensize = 7;
inline constexpr int obj_weapon_info = 8;
inline constexpr int obj_furniture_parent = 10;
inline constexpr int obj_comp_chair = 15;
inline constexpr int obj_windows_parent = 16;
inline constexpr int obj_allDoors = 18;
inline constexpr int obj_doorNSUnlocked = 31;
inline constexpr int obj_doorEWUnlocked = 32;
inline constexpr int obj_elevator_parent = 33;
inline constexpr int obj_elevator_down = 34;
inline constexpr int obj_elevator_up = 35;
inline constexpr int obj_impassable = 36;
inline constexpr int obj_passable = 37;
inline constexpr int obj_allKeys = 39;
inline constexpr int obj_inventory = 44;
inline constexpr int obj_inv_controller = 45;
inline constexpr int obj_inv_toolbar = 46;
inline constexpr int obj_inv_bag = 47;
inline constexpr int obj_inv_equipment = 48;
inline constexpr int obj_inv_crafting = 49;
inline constexpr int obj_inv_mouse = 50;
inline constexpr int obj_playerCollisionBox = 53;
inline constexpr int obj_realplayer = 54;
inline constexpr int obj_realplayer_debug = 55;
inline constexpr int obj_player = 56;
inline constexpr int obj_to_change_on_drop = 57;
inline constexpr int obj_no_grab_object = 58;
inline constexpr int obj_detectNS1 = 59;
inline constexpr int obj_detectEW1 = 60;
inline constexpr int obj_detectNS2 = 61;
inline constexpr int obj_detectEW2 = 62;
inline constexpr int obj_crosshair = 63;
inline constexpr int obj_yourdead = 64;
inline constexpr int obj_player_get_rid = 65;
inline constexpr int obj_player_stats = 66;
inline constexpr int obj_example1 = 67;
inline constexpr int obj_example2 = 68;
inline constexpr int obj_turret_parent = 70;
inline constexpr int obj_enemy_room1 = 76;
inline constexpr int obj_goodguy_room1 = 77;
inline constexpr int obj_all_weapons = 79;
inline constexpr int obj_projectile_pistol = 81;
inline constexpr int obj_projectile_frostthrower = 83;
inline constexpr int obj_projectile_rpg = 85;
inline constexpr int obj_projectile_timedbomb = 87;
inline constexpr int obj_projectile_flamethrower = 90;
inline constexpr int obj_chucker_hand = 92;
inline constexpr int obj_weapon_effect_creator = 95;
inline constexpr int obj_noweapon = 96;
inline constexpr int obj_nobullet = 97;
inline constexpr int obj_coin = 98;
inline constexpr int obj_information = 99;
inline constexpr int obj_coin_total_old = 100;
inline constexpr int obj_coin_total_old2 = 101;
inline constexpr int obj_coin_total = 102;
inline constexpr int obj_ground_item = 103;
inline constexpr int obj_mouse_control = 104;
inline constexpr int obj_debug_block = 105;
inline constexpr int obj_debug_text_keys = 106;
inline constexpr int obj_debug_screenmover = 107;
inline constexpr int obj_path_walker = 108;
inline constexpr int obj_good_bad_boxes = 109;
inline constexpr int obj_box_bad = 110;
inline constexpr int obj_noexplosion = 118;
inline constexpr int obj_big_explosion = 120;
inline constexpr int obj_drawquestion = 121;
inline constexpr int obj_debug_arrows = 122;
inline constexpr int obj_debug_middle = 123;
inline constexpr int obj_debug_right_middle = 124;
inline constexpr int obj_debug_left_middle = 125;
inline constexpr int obj_title = 126;
inline constexpr int eng_room_cfade = 127;
inline constexpr int oPause = 150;

}  // namespace obj_index
