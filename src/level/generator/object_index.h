#pragma once
// Object indices of the objects that the floor generator creates, destroys or counts.
// The classes carry the game's names, so the indices live in their own namespace.

namespace object_index {

inline constexpr int obj_init_globals = 2;
inline constexpr int obj_generate_level = 3;
inline constexpr int obj_change_screensize = 7;
inline constexpr int obj_furniture_parent = 10;
inline constexpr int obj_windows_parent = 16;
inline constexpr int obj_allDoors = 18;
inline constexpr int obj_locked_door_EW_Yellow = 19;
inline constexpr int obj_locked_door_EW_Green = 20;
inline constexpr int obj_locked_door_EW_Red = 21;
inline constexpr int obj_locked_door_EW_Blue = 22;
inline constexpr int obj_elevator_down = 34;
inline constexpr int obj_elevator_up = 35;
inline constexpr int obj_allKeys = 39;
inline constexpr int obj_inventory = 44;
inline constexpr int obj_realplayer_debug = 55;
inline constexpr int obj_player = 56;
inline constexpr int obj_player_stats = 66;
inline constexpr int obj_turret_parent = 70;
inline constexpr int obj_enemy_room1 = 76;
inline constexpr int obj_all_weapons = 79;
inline constexpr int obj_coin_total = 102;
inline constexpr int obj_debug_text_keys = 106;
inline constexpr int obj_debug_screenmover = 107;
inline constexpr int obj_path_walker = 108;
inline constexpr int obj_good_bad_boxes = 109;
inline constexpr int obj_box_bad = 110;

}  // namespace object_index
