#pragma once
// The runtime's global variables: the older of the two stores, set up once at start-up. Many
// names also exist in myglobal; the two are separate variables that no code copies between
// (here spd is 1, weapons 2, godmode 1, debugvisual 1 and level0maxEnemyOne 36).
// Handles hold -1 until their owner creates them.

#include <string>
#include <vector>

#include "runtime/real.h"
#include "runtime/value.h"
#include "startup/object_indices.h"
#include "startup/weapon_table.h"

struct global_store {
    using real = gm::real;

    // Slot inventory and its item database.
    real display_inventory = 0;
    // Instances the older bag scripts opened; -4 (noone) for none, never -1, which as a target
    // would mean the running instance.
    int inventory_id = -4;                  // the open bag panel
    int mouse_inventory_id = -1;            // the hand's inventory, and its panel
    int mouse_inventory_id_instance = -4;
    int visible_inevtory = -4;              // the bag opened in the middle of the screen
    real inventoryx = 0;
    real inventoryy = 0;
    int _ex_db = -1;              // map: item key -> item record
    int _ex_keys = -1;            // list: item keys in load order
    int my_inventory = -1;        // the 20-slot inventory
    int crafting_recipes = -1;    // list of recipe maps
    real show_inventory = 0;
    // A developer's trip from a floor to the inventory demonstration: the room to go back
    // to (-1: none) and the array inventory's cells kept meanwhile.
    int inventory_demo_return_room = -1;
    std::vector<real> inventory_demo_cells;

    // 1 while the pause screen is up.
    real pause = 0;

    // Messages.
    real already_displaying = 0;
    std::string lastdisp_string;
    real spd = 1;
    real move_script = 118;
    std::string move_script_text = "WASD to Move";
    real dis_num = 1000;
    real att_num = 0;
    real site_range = 0;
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

    // Weapons.
    real weapon_collected = 96;   // obj_noweapon
    real weapon_fire_rate = 0;
    real weapon_fire_bullet = obj_index::obj_nobullet;
    real weapon_power = 0;
    real projectile_speed = 0;
    real amountofweaponscarrying = 0;
    std::vector<real> weaponscarrying = {96};
    real weaponusing = 0;
    real obj_pistol_collected = 0;
    real obj_rpg_collected = 0;
    real weapon_using = 0;
    real weapons = 2;

    // Debug and frame rate.
    real godmode = 1;
    real debugvisual = 1;
    real debug_on = 1;
    real slower_realfps = 0;
    real slower_lowfps = 20000;
    real slower_maxfps = 0;

    // Gamepad.
    std::vector<real> gamepadsactive = {0};
    real gamepad_number = 0;
    real assigninggamepad = 0;
    real gamepad_active = 1;

    // Player.
    real playercanmove = 1;
    real playerscore = 0;
    real playercash = 0;
    real player_angle = 90;
    real usingkeyboard = 0;
    real usingjoystick = 1;
    real player_already_active = 0;

    // Walkers.
    real olddirection = 270;
    real newdirection = 270;
    real direction_to_walk = 1000;
    real howmanystepshaveitaken = 0;
    real biggerloopwalking = 0;
    real increasebiggerwalk = 1;
    real canseeplayer = 0;

    // Level building.
    std::string objectlist;
    real levelbuilding = 1;
    real levelplaying = 0;
    real neartopassable = 0;
    real neartoimpassable = 0;
    real start_pause = 0;
    int custom_id = -1;        // a second list of instance keys, apart from myglobal's
    int custom_id_used = -1;
    std::string newobject;
    std::string place_meeting_test_x;
    std::string place_meeting_test_y;
    real set_door_block = 0;
    real gamepercentage = 1;
    std::string mousexat = "not set yet";
    std::string mouseyat = "not set yet";
    real debug_visuals = 0;
    real player_active = 0;

    // Door quotas, per colour without a direction.
    real door_adding = 0;
    real plotting_door = 0;
    real level0maxdoorsYellow = 8;
    real level0doorsYellow = 0;
    real level0doorsplottedYellow = 0;
    real level0maxdoorsGreen = 8;
    real level0doorsGreen = 0;
    real level0doorsplottedGreen = 0;
    real level0maxdoorsRed = 8;
    real level0doorsRed = 0;
    real level0doorsplottedRed = 0;
    real level0maxdoorsBlue = 8;
    real level0doorsBlue = 0;
    real level0doorsplottedBlue = 0;
    real level1maxdoorsYellow = 1;
    real level1doorsYellow = 0;
    real level1maxdoorsGreen = 1;
    real level1doorsGreen = 0;
    real level1maxdoorsRed = 1;
    real level1doorsRed = 0;
    real level1maxdoorsBlue = 1;
    real level1doorsBlue = 0;

    // Key quotas.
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

    // Enemy and weapon quotas.
    real level0maxEnemyOne = 36;
    real level0EnemyOne = 0;
    real level0maxEnemyTwo = 1;
    real level0EnemyTwo = 0;
    real level1maxEnemyOne = 1;
    real level1EnemyOne = 0;
    real level1maxEnemyTwo = 1;
    real level1EnemyTwo = 0;
    real level0maxPistol = 1;
    real level0Pistol = 0;
    real level0maxRPG = 1;
    real level0RPG = 0;

    // Door question.
    std::string question;
    std::string answer1;
    std::string answer2;
    std::string answer3;
    std::string answer4;

    // Developer tools. The map tools' tile size is undefined until the map export or import
    // sets it; their motion-planning grid and path; the tile scan's hand-over values.
    gm::Value tilewidth;
    gm::Value tileheight;
    int ai_grid = -1;
    int path = -1;
    real temptileid = 0;
    real temptilex = 0;
    real temptiley = 0;
    real beentouched = 0;
    // The older room set-up's values, stored and read by nothing.
    real leveldisplayed = 0;
    real levelready = 0;
    real levelsizewidth = 0;
    real levelsizeheight = 0;
    real tilesizewidth = 0;
    real tilesizeheight = 0;
    real viewindex = 0;
    real viewvisible = 0;
    real viewxstart = 0;
    real viewystart = 0;
    real viewwidth = 0;
    real viewheight = 0;
    real portxstart = 0;
    real portystart = 0;
    real portwidth = 0;
    real portheight = 0;
    real objfollowhborder = 0;
    real objfollowvborder = 0;
    real objfollowhspeed = 0;
    real objfollowvspeed = 0;
    real objfollowobjectname = 0;
    int playinglevel = -1;
    int playinglevel_grid = -1;
    real grid_cells_across = 0;
    real grid_cells_down = 0;
};

// The one global scope of the run.
extern global_store global;

// The item tables that the start-up set-up loads, in load order.
inline constexpr const char* startup_item_files[] = {
    "inventoryinv_armor.csv", "inventoryinv_food.csv", "inventoryinv_potions.csv",
    "inventoryinv_weapons.csv", "inventoryinv_keys.csv"};
