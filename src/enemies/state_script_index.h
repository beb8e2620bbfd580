#pragma once
// The numbers of the state scripts that turrets, walking enemies and friendly characters
// start in; each keeps the number of its current state in `state`.

namespace script_index {

inline constexpr int scr_enemy_idle = 400;
inline constexpr int scr_good_guy_idle = 401;
inline constexpr int scr_enemy_fixed_idle = 402;

}  // namespace script_index
