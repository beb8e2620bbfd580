/*
 * Gives compile-time numbers to objects, rooms and scripts, so that the code registering something
 * and the code asking for it agree on one integer: define_startup_objects registers classes under
 * these numbers, and define_boot_rooms places instances by them. The three namespaces count
 * separately, so 0 is obj_loader, rm_init and load_gamemodels at once. All are plain int, so the
 * compiler does not notice an index of the wrong kind. startup/object_index.h defines the same
 * names in room_index and script_index, so one source file cannot include both headers.
 */
#pragma once
// The numbers by which the game names its objects, rooms and scripts.
// Objects the game gives a number keep it; the others take numbers from 200 up, in a block per
// subsystem (start-up and generator 200-239, population props 240-299, player 300-339,
// weapons 340-399, enemies 400-439, inventory 440-469, score 470-489, front end 490-519,
// developer tools 520-559), so that no two objects ever share one.

namespace obj_index {

// Zero is a real object, so a zero index cannot stand for "no object".
inline constexpr int obj_loader = 0;
// The global store variable is also called myglobal, and several classes share their names with
// constants here. Keep the obj_index:: prefix or a namespace alias; a using-directive at file
// level would make such names ambiguous.
inline constexpr int myglobal = 1;
inline constexpr int obj_init_globals = 2;
inline constexpr int obj_generate_level = 3;
inline constexpr int obj_fade = 4;
inline constexpr int obj_display_text = 5;
inline constexpr int obj_start_createroom = 6;
inline constexpr int obj_change_screensize = 7;
inline constexpr int obj_weapon_info = 8;
inline constexpr int obj_all_untouchable = 9;
inline constexpr int obj_furniture_parent = 10;
inline constexpr int obj_pickable_object = 11;
inline constexpr int obj_comp_desk_n_chair = 12;
// The numbers do not follow the names here: desk_2 is 13 and the plain desk 14.
inline constexpr int obj_comp_desk_2 = 13;
inline constexpr int obj_comp_desk = 14;
inline constexpr int obj_comp_chair = 15;
inline constexpr int obj_windows_parent = 16;
inline constexpr int obj_windows_EastWest = 17;
inline constexpr int obj_allDoors = 18;
// The eight locked doors run yellow, green, red, blue, first EW and then SW, so an SW door is its
// EW partner plus 4: red is 21 and 25. The keys from 40 up keep the same colour order, red being
// 42, two after yellow in both series.
inline constexpr int obj_locked_door_EW_Yellow = 19;
inline constexpr int obj_locked_door_EW_Green = 20;
inline constexpr int obj_locked_door_EW_Red = 21;
inline constexpr int obj_locked_door_EW_Blue = 22;
inline constexpr int obj_locked_door_SW_Yellow = 23;
inline constexpr int obj_locked_door_SW_Green = 24;
inline constexpr int obj_locked_door_SW_Red = 25;
inline constexpr int obj_locked_door_SW_Blue = 26;
// This second door family has no full grid of directions and colours, so the arithmetic of the
// locked_door series does not carry over to it.
inline constexpr int obj_doorNSYellowLocked = 27;
inline constexpr int obj_doorEWYellowLocked = 28;
inline constexpr int obj_doorEWBlueLocked = 29;
// The name is spelled "Lockerd"; uses have to match it.
inline constexpr int obj_doorNSRedLockerd = 30;
inline constexpr int obj_doorNSUnlocked = 31;
inline constexpr int obj_doorEWUnlocked = 32;
inline constexpr int obj_elevator_parent = 33;
inline constexpr int obj_elevator_down = 34;
inline constexpr int obj_elevator_up = 35;
inline constexpr int obj_impassable = 36;
inline constexpr int obj_passable = 37;
inline constexpr int obj_solid = 38;
inline constexpr int obj_allKeys = 39;
inline constexpr int obj_yellow_key = 40;
inline constexpr int obj_green_key = 41;
inline constexpr int obj_red_key = 42;
inline constexpr int obj_blue_key = 43;
inline constexpr int obj_inventory = 44;
inline constexpr int obj_inv_controller = 45;
inline constexpr int obj_inv_toolbar = 46;
inline constexpr int obj_inv_bag = 47;
inline constexpr int obj_inv_equipment = 48;
inline constexpr int obj_inv_crafting = 49;
inline constexpr int obj_inv_mouse = 50;
inline constexpr int obj_inv_panel = 51;
inline constexpr int obj_inv_slot = 52;
inline constexpr int obj_playerCollisionBox = 53;
// obj_realplayer, its debug form and obj_player are three separate numbers, so a comparison with
// one of them does not match the others.
inline constexpr int obj_realplayer = 54;
inline constexpr int obj_realplayer_debug = 55;
inline constexpr int obj_player = 56;
inline constexpr int obj_to_change_on_drop = 57;
inline constexpr int obj_no_grab_object = 58;
// Direction alternates here, NS odd and EW even, unlike the locked doors, which are grouped by
// direction.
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
// The numbers are not continuous: 69, 71-74, 111-117 and 128-149 have no name in this header, so a
// loop over the whole range meets indices without a constant.
inline constexpr int obj_turret_parent = 70;
inline constexpr int obj_enemy_parent = 75;
inline constexpr int obj_enemy_room1 = 76;
inline constexpr int obj_goodguy_room1 = 77;
inline constexpr int obj_enemy_room2 = 78;
inline constexpr int obj_all_weapons = 79;
// From the pistol to the flamethrower, a weapon's projectile is the weapon's number plus 1: the
// rpg is 84 and its projectile 85. The timed bomb takes a third number, 88, for its shrapnel, so
// the flamethrower falls on an odd number and parity does not tell weapons from projectiles.
inline constexpr int obj_pistol = 80;
inline constexpr int obj_projectile_pistol = 81;
inline constexpr int obj_frostthrower = 82;
inline constexpr int obj_projectile_frostthrower = 83;
inline constexpr int obj_rpg = 84;
inline constexpr int obj_projectile_rpg = 85;
inline constexpr int obj_timedbomb = 86;
inline constexpr int obj_projectile_timedbomb = 87;
inline constexpr int obj_projectile_shrapnal_timedbomb = 88;
inline constexpr int obj_flamethrower = 89;
inline constexpr int obj_projectile_flamethrower = 90;
inline constexpr int obj_chucker = 91;
inline constexpr int obj_chucker_hand = 92;
inline constexpr int obj_chuckee = 93;
inline constexpr int obj_shrapnal = 94;
inline constexpr int obj_weapon_effect_creator = 95;
// obj_noweapon and obj_nobullet, like obj_noexplosion further down, have ordinary indices of their
// own and are not negative or zero markers.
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
inline constexpr int obj_explosion = 119;
inline constexpr int obj_big_explosion = 120;
inline constexpr int obj_drawquestion = 121;
inline constexpr int obj_debug_arrows = 122;
inline constexpr int obj_debug_middle = 123;
inline constexpr int obj_debug_right_middle = 124;
inline constexpr int obj_debug_left_middle = 125;
inline constexpr int obj_title = 126;
// This name, oPause, myglobal and fullscreenCheck lack the obj_ prefix, so a search for that
// prefix passes over them.
inline constexpr int eng_room_cfade = 127;
inline constexpr int oPause = 150;

// Weapons.
inline constexpr int obj_weapon_flight = 340;   // parent of everything a weapon sets flying

// Enemies.
inline constexpr int obj_fixed_enemy_parent = 400;
inline constexpr int obj_turretData = 401;
inline constexpr int obj_turretBase = 402;
inline constexpr int obj_turretGun = 403;
inline constexpr int obj_projectile = 404;          // the turret's bullet
inline constexpr int obj_physics_enemy = 405;       // host of the physics-driven states (test room)

// Developer tools.
inline constexpr int obj_room_debug = 520;
inline constexpr int obj_corridor_debug = 521;
// Its counterpart obj_box_bad has 110, so the two boxes are not neighbours in number.
inline constexpr int obj_box_good = 522;
inline constexpr int obj_center_of_room = 523;
inline constexpr int obj_room_corridor_parent = 524;
inline constexpr int obj_path_tracer = 525;
inline constexpr int obj_debug_frame_for_options = 526;
inline constexpr int obj_devtools_lab = 527;        // controller of the tools' test room
inline constexpr int obj_tiled_import_room = 528;   // controller of the map import's room
// Lighting experiment (543-559).
inline constexpr int delme_obj_ctrl_light_0 = 545;
// Lights 1 to 4 are spelled "crtl" but light 0 "ctrl", so a search for one spelling misses the
// other. The numbers are regular all the same: light n is 545 + n, so light 3 is 548.
inline constexpr int delme_obj_crtl_light_1 = 546;
inline constexpr int delme_obj_crtl_light_2 = 547;
inline constexpr int delme_obj_crtl_light_3 = 548;
inline constexpr int delme_obj_crtl_light_4 = 549;
// Player n is 550 + n up to player 4 at 554; the static form of player 4 follows at 555.
inline constexpr int delme_obj_player_0 = 550;
inline constexpr int delme_obj_player_1 = 551;
inline constexpr int delme_obj_player_2 = 552;
inline constexpr int delme_obj_player_3 = 553;
inline constexpr int delme_obj_player_4 = 554;
inline constexpr int delme_obj_player_4_static = 555;
inline constexpr int delme_obj_switch_room = 556;
inline constexpr int delme_obj_lighting_pulser = 557;
inline constexpr int obj_lighting_test = 558;   // the test room's switch board
// This and the next number sit below the light series, so the block's order in the file is not its
// numeric order. In this header 529-542 and 559 remain without a name.
inline constexpr int obj_lighting_point_lights = 544;   // the point lights' controller in that room
inline constexpr int obj_lighting_point_light = 543;

// Inventory.
inline constexpr int obj_inv_demo_return = 440;
inline constexpr int obj_inv_older_panels = 441;

// Front end.
inline constexpr int obj_spinning_building = 490;
inline constexpr int obj_information_icon = 491;
inline constexpr int obj_sound_fx_on_off = 492;
inline constexpr int obj_music_on_off = 493;
inline constexpr int obj_fullscreen_on_off = 494;
inline constexpr int obj_twinkle_small = 495;
inline constexpr int obj_twinkle_big = 496;
inline constexpr int fullscreenCheck = 497;
inline constexpr int obj_apply_settings = 498;

}  // namespace obj_index
namespace room_index {
inline constexpr int rm_init = 0;
// One comes right after the boot room's number, so obj_loader's request for the next room and
// rm_init_creation_code's request for rm_title agree.
inline constexpr int rm_title = 1;
inline constexpr int rm_start = 2;
}  // namespace room_index

namespace script_index {
// obj_loader::create passes this number to gm::script_execute, so the script has to be registered
// under it.
inline constexpr int load_gamemodels = 0;
}  // namespace script_index
