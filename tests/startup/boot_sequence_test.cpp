/*
 * Boots the game with game_begin and step_frame and checks the rooms it passes through and what
 * the boot leaves in the two stores, the random state and the item tables. game_begin ends in the
 * init room; the first step enters the title room, and the second goes on to the start room if the
 * title is switched off. The title room can be redefined so that its creation code records the
 * state of the stores before the usual code runs. That has to be done before the step that enters
 * the room, and values meant to be overwritten are set before game_begin.
 */
#include <gtest/gtest.h>

#include "runtime/console_capture.h"
#include "inventory/item_database.h"
#include "runtime/ds_list.h"
#include "runtime/ds_map.h"
#include "runtime/layers.h"
#include "runtime/platform/window.h"
#include "runtime/random.h"
#include "runtime/rooms.h"
#include "startup/object_indices.h"
#include "startup/random_seed.h"
#include "startup/rooms_table.h"
#include "startup_world.h"

namespace {

// What the title room's creation code found when it ran.
struct title_code_sight {
    bool ran = false;
    bool store_ready = false;
    bool globals_ready = false;
};

class BootSequence : public StartupWorld {
protected:
    // Room 1 with its own creation code behind a look at the stores.
    void watch_title_code(bool skip_title) {
        gm::RoomDef title;
        title.name = "rm_title";
        // The order matters: the stores are looked at before anything here changes them, and the
        // title flag is cleared before the usual creation code, which decides by it whether to go
        // on to the next room.
        title.creation_code = [this, skip_title] {
            sight.ran = true;
            // An id of -1 means the list or map has not been made yet.
            sight.store_ready = myglobal.custom_id != -1 && myglobal.weaponArray.size() == 7;
            sight.globals_ready = global.my_inventory != -1 && global.custom_id != -1;
            if (skip_title) myglobal.display_title_screen = 0;
            rm_title_creation_code();
        };
        gm::room_define(room_index::rm_title, title);
    }

    title_code_sight sight;
};

TEST_F(BootSequence, TitleSwitchedOffGoesThroughTheTitleRoomInOneStep) {
    watch_title_code(true);
    gm::game_begin();
    EXPECT_EQ(gm::room(), room_index::rm_init);
    // Going on to the title room waits for the next step, so its creation code cannot have run
    // yet.
    EXPECT_FALSE(sight.ran);

    gm::step_frame();
    EXPECT_EQ(gm::room(), room_index::rm_title);
    EXPECT_TRUE(sight.ran);
    EXPECT_TRUE(sight.store_ready);
    EXPECT_TRUE(sight.globals_ready);

    gm::step_frame();
    EXPECT_EQ(gm::room(), room_index::rm_start);
    EXPECT_EQ(gm::instance_number(obj_index::obj_start_createroom), 1);
    EXPECT_EQ(gm::instance_number(obj_index::myglobal), 1);   // the store outlives the boot rooms
    EXPECT_EQ(gm::instance_number(obj_index::obj_loader), 0);
}

TEST_F(BootSequence, TitleShownStaysInTheTitleRoom) {
    watch_title_code(false);
    gm::game_begin();
    // With the title off the room is left on the second step, so ten steps are ample to show that
    // it stays.
    for (int i = 0; i < 10; ++i) gm::step_frame();
    EXPECT_EQ(gm::room(), room_index::rm_title);
    EXPECT_TRUE(sight.store_ready);
}

TEST_F(BootSequence, BootRoomLeavesTheFixedRandomState) {
    gm::game_begin();
    gm::step_frame();
    // Drawn before the seed is set again, which would wipe out the state under test. Equal draws
    // mean the boot left the generator as freshly seeded with fixed_seed, with no number taken
    // since.
    const gm::real first = gm::random(1000000);
    gm::random_set_seed(fixed_seed);
    EXPECT_EQ(first, gm::random(1000000));
}

TEST_F(BootSequence, StoreCreateSetsCaptionSpeedLayerAndRegistryLists) {
    // The caption and speed start from other values, so the expected ones can only come from the
    // boot.
    gm::window_set_caption("");
    gm::room_speed_set(30);
    gm::game_begin();
    EXPECT_EQ(gm::window_get_caption(), "Vertiloom [V9] ");
    EXPECT_EQ(gm::room_speed(), 60);
    EXPECT_EQ(gm::layer_get_id("roomTileLayer"), myglobal.rooms_layer);
    EXPECT_EQ(gm::ds_list_size(myglobal.custom_id), 0);
    EXPECT_EQ(gm::ds_list_size(myglobal.custom_id_used), 0);
    EXPECT_EQ(myglobal.am_i_streaming, 0);
    EXPECT_EQ(myglobal.amount_of_weapons, 6);
    EXPECT_EQ(myglobal.weaponnumber, 7);
}

TEST_F(BootSequence, CreateEventsStartFromTheDefaults) {
    // These values differ from the defaults, so the checks pass only if the Create events
    // overwrite them.
    myglobal.stage = 7;
    myglobal.display_title_screen = 0;
    global.godmode = 0;
    gm::game_begin();
    EXPECT_EQ(myglobal.stage, 1);
    EXPECT_EQ(myglobal.display_title_screen, 1);
    EXPECT_EQ(myglobal.godmode, 0);
    EXPECT_EQ(global.godmode, 1);   // the twins keep their own values
    EXPECT_EQ(myglobal.spd, 0);
    EXPECT_EQ(global.spd, 1);
}

TEST_F(BootSequence, GlobalSetUpLoadsTheItemTablesWithNumbersInRealColumns) {
    ConsoleCapture console;
    gm::game_begin();
    ASSERT_NE(global._ex_db, -1);
    const gm::Value bread = ex_db_get(global, "food_bread");
    // The record's map id may be held as a handle or as a plain number; to_real gives the id from
    // either.
    ASSERT_TRUE(bread.is_handle() || bread.is_real());
    const int record = gm::to_real(bread).to_int();
    EXPECT_EQ(gm::ds_map_find_value(record, "stack_size"), gm::Value(20));
    EXPECT_EQ(gm::ds_map_find_value(record, "name"), gm::Value("Bread"));
    EXPECT_GT(gm::ds_list_size(global._ex_keys), 5);
    EXPECT_EQ(gm::ds_map_find_value(global.my_inventory, "max_size"), gm::Value(20));
    // inv_food.csv and its siblings are not start-up tables.
    for (const auto& line : console.lines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

TEST_F(BootSequence, EveryItemTableMissingStillReachesTheStartRoom) {
    // Both objects have to exist before game_begin, which loads the tables and prints the messages
    // about them.
    EmptyFolders empty;
    ConsoleCapture console;
    watch_title_code(true);
    gm::game_begin();
    gm::step_frame();
    gm::step_frame();
    EXPECT_EQ(gm::room(), room_index::rm_start);
    EXPECT_EQ(gm::ds_map_size(global._ex_db), 0);
    EXPECT_EQ(gm::ds_list_size(global._ex_keys), 0);
    EXPECT_NE(global.my_inventory, -1);
    for (const char* name : startup_item_files) {
        int lines_naming = 0;
        // Each line that names the file adds 1, so a total of 1 means the missing table was
        // reported, and not more than once.
        for (const auto& line : console.lines()) lines_naming += line.find(name) != std::string::npos;
        EXPECT_EQ(lines_naming, 1) << name;
    }
}

}  // namespace
