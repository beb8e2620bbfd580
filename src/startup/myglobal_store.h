#pragma once
// The game's global store: every shared default of the run, grouped by family in the order the
// store's Create event sets them. Members that another subsystem writes first go, grouped under
// that subsystem's name, in the section at the end.
// Handles of data structures, layers and particles hold -1 until their owner creates them;
// arrays grow when written. weaponArrayScript runs with the store as its caller, so its
// working variables (i, j, weapons_status, weaponnumber, amount_of_weapons) live here too.

#include <functional>
#include <string>
#include <vector>

#include "runtime/instance.h"
#include "startup/block_template_sets.h"
#include "runtime/real.h"
#include "startup/object_indices.h"
#include "runtime/value.h"
#include "runtime/number_text.h"
#include "startup/weapon_table.h"

// A stages-by-floors table of zeros, first index the stage.
std::vector<std::vector<gm::real>> make_stage_table(gm::real stages, gm::real floors);

struct myglobal_store : weapon_script_vars {
    using real = gm::real;

    // Level grids, sizes and camera.
    int whole_screen_grid = -1;
    int playinglevel_grid = -1;
    real levelsizewidth = 0;
    real levelsizeheight = 0;
    real viewwidth = 0;
    real viewheight = 0;
    real portwidth = 0;
    real portheight = 0;
    real objfollowhborder = 0;
    real objfollowvborder = 0;
    real room_sizes = 0;
    real gamepercentage = 1;
    real screen_view_small = 1;
    real am_i_streaming = 0;
    real have_i_moved_screens = 0;
    int rooms_layer = -1;
    real display_bad_block = 0;

    // Caption.
    real version = 9;
    std::string window_title = "Vertiloom [V" + gm::string(version) + "] ";

    // Messages of keys and doors, and the floating-message latch.
    real already_displaying = 0;
    std::string mynameis;
    std::string lastdisp_string;
    std::string unlocked_message = "unlocked";
    real obj_yellow_key_collected = 0;
    std::string no_yellow_key_message = "not carrying yellow key";
    std::string collect_yellow_key_message = "yellow swipe key collected";
    real obj_red_key_collected = 0;
    std::string no_red_key_message = "not carrying red key";
    std::string collect_red_key_message = "red swipe key collected";
    real obj_blue_key_collected = 0;
    std::string no_blue_key_message = "not carrying blue key";
    std::string collect_blue_key_message = "blue swipe key collected";
    real obj_green_key_collected = 0;
    std::string no_green_key_message = "not carrying green key";
    std::string collect_green_key_message = "green swipe key collected";

    // Input.
    real move_script = 118;   // input_move_keyboard
    std::string move_script_text = "WASD to Move";
    real playerspeed = 3;
    real walking_quick = 1;
    real playercanmove = 1;
    real player_angle = 90;
    real usingkeyboard = 0;
    real usingjoystick = 1;
    real start_pause = 0;
    real position_mode = 0;
    real buildtype = 0;
    real losefocuspause = 0;
    real disable_instructions_output = 0;
    real show_inventory = 0;
    real screen_rotate = 1;
    real grab_object = obj_index::obj_no_grab_object;
    real has_flashlight = 1;

    // Camera zoom.
    real zoom_level = 0;
    real zoom_value = 20;
    real zoom_min = -440;
    real zoom_max = 440;

    // Weapons; the table itself is written by weaponArrayScript.
    real weapon_collected = obj_index::obj_noweapon;   // anything but 1 means no weapon yet
    real weapon_fire_rate = 0;
    real weapon_fire_bullet = obj_index::obj_nobullet;
    real weapon_power = 0;
    real projectile_speed = 0;
    real amountofweaponscarrying = 0;
    std::vector<real> weaponscarrying = {96};
    real weaponusing = 0;
    real obj_pistol_collected = 0;
    real obj_rpg_collected = 0;
    real obj_flamethrower_collected = 0;
    real obj_frostthrower_collected = 0;
    real obj_timedbomb_collected = 0;
    real obj_chucker_collected = 0;
    real obj_flamethrower_flaming = 0;
    real obj_frostthrower_flaming = 0;
    real reduce_speed = 0.25;
    real weapon_using = 0;
    real weapons = 0;
    weapon_table weaponArray;

    // Debug switches and readings.
    real godmode = 0;
    real debugvisual = 0;
    real debug_on = 1;
    real debug_visuals = 0;
    real toggle_main_instructions = 0;
    real slower_realfps = 0;
    real slower_lowfps = 20000;
    real slower_maxfps = 0;
    real routes_are_done = 0;
    real fixed_randomness = 0;
    // Block column and row of the last left click in a level: numbers once set.
    gm::Value mousexat = "not set yet";
    gm::Value mouseyat = "not set yet";

    // Gamepad.
    std::vector<real> gamepadsactive = {0};
    real gamepad_number = 0;
    real assigninggamepad = 0;
    real gamepad_active = 1;

    // Player.
    real player_already_active = 0;
    real player_active = 0;
    real pathrunning = 0;
    real neartoimpassable = 0;
    real neartopassable = 0;

    // Score.
    real newplayerscore = 0;
    real playerscore = 0;
    real old_score = 0;
    real playercash = 0;
    real newplayercash = 0;

    // Walkers, one set shared by all of them.
    real dis_num = 1000;
    real att_num = 0;
    real site_range = 0;
    real olddirection = 270;
    real newdirection = 270;
    real direction_to_walk = 1000;
    real howmanystepshaveitaken = 0;
    real biggerloopwalking = 0;
    real increasebiggerwalk = 1;
    real canseeplayer = 0;
    int collision_line_value = gm::noone;   // the enemy attack's line-of-sight blocker, if any

    // Level building leftovers.
    std::string objectlist;
    real levelbuilding = 1;
    std::string newobject;
    std::string place_meeting_test_x;
    std::string place_meeting_test_y;
    real set_door_block = 0;

    real display_title_screen = 1;

    // Progress and the instance registry.
    real gamedifficulty = 1;
    real stage = 1;
    real level = 1;
    real stagemax = 20;
    real levelmax = 10;
    real restart_percent = 45;
    real restarts = 0;
    real max_restarts = 5;
    int custom_id = -1;        // list of instance keys
    int custom_id_used = -1;   // list of "True" / "False", parallel to custom_id

    // Stage table; the counters are left where its filling loops end.
    std::vector<std::vector<real>> stage_and_level = make_stage_table(stagemax, levelmax);
    real stageclr = stagemax;
    real levelclr = levelmax;

    // Lighting experiment.
    real main_level_max_lighting = 0.95;
    real main_level_min_lighting = 0.05;
    real main_level_spd_lighting = 0.15;
    real main_level_val_lighting = main_level_max_lighting - 0.01;
    real main_level_bounce_direction = 0;
    real allow_pulsing = 0;
    real lights_out = 0;
    real light = -1;   // the light controllers' darkness surface; none until one is made

    // Per-floor quotas and counters. Each colour's door cap copies the shared cap before it.
    real door_high_random_value = 100;
    real door_min_random_value = 10;
    real level0_max_doorsEW = 20;
    real level0maxdoorsYellowEW = level0_max_doorsEW;
    real level0doorsYellowEW = 0;
    real level0doorsplottedYellowEW = 0;
    real level0maxdoorsGreenEW = level0_max_doorsEW;
    real level0doorsGreenEW = 0;
    real level0doorsplottedGreenEW = 0;
    real level0maxdoorsRedEW = level0_max_doorsEW;
    real level0doorsRedEW = 0;
    real level0doorsplottedRedEW = 0;
    real level0maxdoorsBlueEW = level0_max_doorsEW;
    real level0doorsBlueEW = 0;
    real level0doorsplottedBlueEW = 0;
    real level0_max_doorsSW = 20;
    real level0maxdoorsYellowSW = level0_max_doorsSW;
    real level0doorsYellowSW = 0;
    real level0doorsplottedYellowSW = 0;
    real level0maxdoorsGreenSW = level0_max_doorsSW;
    real level0doorsGreenSW = 0;
    real level0doorsplottedGreenSW = 0;
    real level0maxdoorsRedSW = level0_max_doorsSW;
    real level0doorsRedSW = 0;
    real level0doorsplottedRedSW = 0;
    real level0maxdoorsBlueSW = level0_max_doorsSW;
    real level0doorsBlueSW = 0;
    real level0doorsplottedBlueSW = 0;
    real level1_max_doorsEW = 12;
    real level1maxdoorsYellowEW = level1_max_doorsEW;
    real level1doorsYellowEW = 0;
    real level1maxdoorsGreenEW = level1_max_doorsEW;
    real level1doorsGreenEW = 0;
    real level1maxdoorsRedEW = level1_max_doorsEW;
    real level1doorsRedEW = 0;
    real level1maxdoorsBlueEW = level1_max_doorsEW;
    real level1doorsBlueEW = 0;
    real level1_max_doorsSW = 12;
    real level1maxdoorsYellowSW = level1_max_doorsSW;
    real level1doorsYellowSW = 0;
    real level1maxdoorsGreenSW = level1_max_doorsSW;
    real level1doorsGreenSW = 0;
    real level1maxdoorsRedSW = level1_max_doorsSW;
    real level1doorsRedSW = 0;
    real level1maxdoorsBlueSW = level1_max_doorsSW;
    real level1doorsBlueSW = 0;
    real levelplaying = 0;
    real door_adding = 0;
    real plotting_door = 0;

    real key_adding = 0;
    real plotting_key = 0;
    real level0maxkeysYellow = 1;
    real level0keysYellow = 0;
    real level0plottedkeysYellow = 0;
    real level0maxkeysGreen = 1;
    real level0keysGreen = 0;
    real level0plottedkeysGreen = 0;
    real level0maxkeysRed = 1;
    real level0keysRed = 0;
    real level0plottedkeysRed = 0;
    real level0maxkeysBlue = 1;
    real level0keysBlue = 0;
    real level0plottedkeysBlue = 0;
    real level1maxkeysYellow = 1;
    real level1keysYellow = 0;
    real level1maxkeysGreen = 1;
    real level1keysGreen = 0;
    real level1maxkeysRed = 1;
    real level1keysRed = 0;
    real level1maxkeysBlue = 1;
    real level1keysBlue = 0;

    real level0maxEnemyOne = 40;
    real level0EnemyOne = 0;
    real level0maxEnemyTwo = 1;
    real level0EnemyTwo = 0;
    real level1maxEnemyOne = 1;
    real level1EnemyOne = 0;
    real level1maxEnemyTwo = 1;
    real level1EnemyTwo = 0;
    real level0maxGoodGuyOne = 40;
    real level0GoodGuyOne = 0;

    real maxTurretsPerRoom = 3;
    real turretsInRoom = 0;
    real level0maxFixedEnemyOne = 10;
    real level0FixedEnemyOne = 0;
    real level0maxFixedEnemyTwo = 1;
    real level0FixedEnemyTwo = 0;
    real level1maxFixedEnemyOne = 1;
    real level1FixedEnemyOne = 0;
    real level1maxFixedEnemyTwo = 1;
    real level1FixedEnemyTwo = 0;

    real level0maxPistol = 1;
    real level0Pistol = 0;
    real level0maxRPG = 1;
    real level0RPG = 0;
    real level0maxFlamethrower = 1;
    real level0Flamethrower = 0;
    real level0maxFrostthrower = 1;
    real level0Frostthrower = 0;
    real level0maxTimedBomb = 1;
    real level0TimedBomb = 0;
    real level0maxChucker = 1;
    real level0Chucker = 0;

    real level0maxElevatorsUp = 4;
    real level0ElevatorsUp = 0;
    real level0maxElevatorsDown = 4;
    real level0ElevatorsDown = 0;
    real elevators_plotting = 0;
    real up_prev_screen_block = 0;
    real up_prev_row_instances = 0;
    real up_prev_column_instances = 0;
    real down_prev_screen_block = 0;
    real down_prev_row_instances = 0;
    real down_prev_column_instances = 0;

    // Door questions.
    real cheat_mode = 1;
    std::string question;
    std::string answer1;   // the right answer
    std::string answer2;
    std::string answer3;
    std::string answer4;
    real tampering = 0;
    real displaying = 0;
    real picked_correct_answer = 0;
    real dont_display_me = 0;
    int question_grid = -1;
    int answer_grid = -1;
    int doorquestions = -1;
    int dooranswers = -1;
    int doorwrong_answers1 = -1;
    int doorwrong_answers2 = -1;
    int doorwrong_answers3 = -1;
    real doorquestions1_size = 0;
    real doorquestions2_size = 0;
    real doorquestions3_size = 0;
    real doorquestions4_size = 0;
    real doorquestions5_size = 0;
    real dooranswers1_size = 0;
    real dooranswers2_size = 0;
    real dooranswers3_size = 0;
    real dooranswers4_size = 0;
    real dooranswers5_size = 0;
    // Lists that generate_fresh_question holds while it reads its question files.
    int doorquestion = -1;
    int correct_answer = -1;
    int wrong_answer1 = -1;
    int wrong_answer2 = -1;
    int wrong_answer3 = -1;

    // Flame and frost particles.
    int ps = -1;
    int pt_flamethrower = -1;
    int pe_flamethrower = -1;
    int pt_frostthrower = -1;
    int pe_frostthrower = -1;

    // Fade request, written afresh by every fade.
    real new_room = 0;
    real spd = 0;
    real colour = 0;
    real new_screen = 0;
    real steps = 0;

    // Reachability records, one entry per recorded block centre.
    real rooms_in_level = 0;
    std::vector<real> rooms_in_level_x;
    std::vector<real> rooms_in_level_y;
    std::vector<gm::Value> instance_name_in_room;
    std::vector<real> full_room_x;
    std::vector<real> full_room_y;
    std::vector<real> debug_line_x1;
    std::vector<real> debug_line_y1;
    std::vector<real> debug_line_x2;
    std::vector<real> debug_line_y2;
    std::vector<real> debug_line_colour;
    real bad_route_found = 0;
    real restarted = 0;

    // ---- Members that other subsystems write first; the Create event leaves them alone.

    // Generation timer.
    real start_time = 0;   // microseconds
    real end_time = 0;     // microseconds
    real total_time = 0;   // seconds
    // The floor as a whole, over all its build attempts (for the floor dump): when its first
    // attempt began, the seconds of every attempt until the last one ended, and its rebuilds.
    real floor_start_time = 0;   // microseconds
    real floor_build_time = 0;   // seconds
    real floor_rebuilds = 0;

    // Floor generator state
    real rooms_across = 0;   // blocks across and down the floor
    real rooms_down = 0;
    real tilesizewidth = 0;
    real tilesizeheight = 0;
    real view_width = 0;     // base size of the view, for the zoom keys
    real view_height = 0;
    real rooms_width = 0;    // tiles along a block's side
    real rooms_height = 0;
    real total_cells_width = 0;   // tiles of the floor
    real total_cells_height = 0;
    real grid_cells_across = 0;
    real grid_cells_down = 0;
    real leveldisplayed = 0;
    real levelready = 0;
    int camera = -1;
    int level_room = -1;     // the room every floor is built in
    int rooms_tiles = -1;    // the floor's tilemap on rooms_layer
    int screen_block_number = -1;
    int screen_room_useable = -1;
    int screen_room_or_corridor = -1;
    int doorplacement = -1;
    real fileoutput = 0;
    block_template_sets block_templates;   // rooms and corridors, by block number

    // Path tracer: 1 once a test has run, and once one has found a path.
    real did_i_complete = 0;
    real did_make_path = 0;

    // Key counters of the door families: only reset_key_count writes them, nothing reads them.
    real level0keysYellowEW = 0, level0keysGreenwEW = 0, level0keysRedEW = 0, level0keysBlueEW = 0;
    real level0keysYellowSW = 0, level0keysGreenSW = 0, level0keysRedSW = 0, level0keysBlueSW = 0;

    // The older input layer's switches and results (it has no defaults; nothing calls it).
    real keyboard_active = 0, mouse_active = 0;
    real keyleft = 0, keyright = 0, keyup = 0, keydown = 0, keyloop_de_loop = 0, keyfire_button = 0;
    real x_mouse = 0, y_mouse = 0, screen_width = 0, screen_height = 0;
    real half_screen_width = 0, half_screen_height = 0;
    real key_player_xaxis = 0, key_player_yaxis = 0, joy_player_xaxis = 0, joy_player_yaxis = 0;

    // Player control.
    std::string change_to_this;   // the object name of the chair put down last
    real gp_num = 0;              // pad slots the runner reports
};

// The one store of the run; every subsystem reads and writes it by name (myglobal.stage).
extern myglobal_store myglobal;

// The Create event of the store's object: every default afresh, the window caption, the
// weapon table (with the store as the script's caller), the game speed 60, the two lists of
// the instance registry and a "roomTileLayer" layer of depth 0 in the current room.
void myglobal_create(myglobal_store& store);

// Developer runs (the headless tool) adjust the defaults right after the Create event has
// set them, before any room code reads them. An empty function adjusts nothing.
void myglobal_set_overrides(std::function<void(myglobal_store&)> adjust);
