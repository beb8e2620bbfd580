#pragma once
// The numbers of the state scripts of turrets, walking enemies and friendly characters; each
// host keeps the number of its current state in `state` and runs it through the script table.

namespace script_index {

// Walking enemies.
inline constexpr int scr_enemy_idle = 400;
inline constexpr int scr_enemy_chase = 403;
inline constexpr int scr_enemy_attack = 404;
inline constexpr int scr_walking_aimlessly = 405;
inline constexpr int scr_walking_left = 406;
inline constexpr int scr_walking_right = 407;
inline constexpr int scr_walking_up = 408;
inline constexpr int scr_walking_down = 409;
inline constexpr int scr_increase_animframe = 410;

// Friendly characters.
inline constexpr int scr_good_guy_idle = 401;
inline constexpr int scr_walking_good_guy_aimlessly = 411;
inline constexpr int scr_good_guy_walking_left = 412;
inline constexpr int scr_good_guy_walking_right = 413;
inline constexpr int scr_good_guy_walking_up = 414;
inline constexpr int scr_good_guy_walking_down = 415;
inline constexpr int scr_good_guy_attack = 416;
inline constexpr int scr_good_guy_chase = 417;
inline constexpr int scr_increase_animframe1 = 418;

// Turrets.
inline constexpr int scr_enemy_fixed_idle = 402;
inline constexpr int scr_scanning_aimlessly = 419;
inline constexpr int scr_enemy_locking_on = 420;
inline constexpr int scr_enemy_fixed_attack = 421;

// Physics-driven hosts.
inline constexpr int scr_enemy_idle_state = 422;
inline constexpr int scr_enemy_chase_state = 423;
inline constexpr int scr_enemy_wander_state = 424;
inline constexpr int scr_enemy_stall_state = 425;
inline constexpr int scr_enemy_choose_next_state = 426;
inline constexpr int scr_good_guy_idle_state = 427;
inline constexpr int scr_good_guy_chase_state = 428;
inline constexpr int scr_good_guy_wander_state = 429;
inline constexpr int scr_good_guy_stall_state = 430;
inline constexpr int scr_good_guy_choose_next_state = 431;

}  // namespace script_index
