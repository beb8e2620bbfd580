#pragma once
// The numbers by which the game knows the start-up objects, rooms and scripts.

namespace object_index {
inline constexpr int obj_loader = 0;
inline constexpr int myglobal = 1;
inline constexpr int obj_init_globals = 2;
inline constexpr int obj_display_text = 5;
inline constexpr int obj_start_createroom = 6;
}  // namespace object_index

namespace room_index {
inline constexpr int rm_init = 0;
inline constexpr int rm_title = 1;
inline constexpr int rm_start = 2;
}  // namespace room_index

namespace script_index {
inline constexpr int load_gamemodels = 0;
}  // namespace script_index
