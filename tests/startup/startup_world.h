#pragma once
// A fresh world with the game's objects, scripts and rooms, and fresh stores; for tests that
// step the run or create instances.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "runtime/ds_list.h"
#include "runtime/files.h"
#include "runtime/random.h"
#include "runtime/rooms.h"
#include "runtime/world.h"
#include "game/game_setup.h"
#include "startup/global_store.h"
#include "startup/myglobal_store.h"
#include "startup/rooms_table.h"

class StartupWorld : public ::testing::Test {
protected:
    StartupWorld() {
        gm::world().reset();
        gm::random_set_deterministic(true);
        myglobal = myglobal_store{};
        global = global_store{};
        game_register();
    }
    ~StartupWorld() override { gm::world().reset(); }

    // Enters a room named as the level room, with the registry's two lists, as the things a
    // floor places find them.
    static void enter_a_level_room() {
        gm::RoomDef level;
        level.name = level_room_name;
        gm::room_define(3, level);
        gm::game_begin(3);
        myglobal.custom_id = gm::ds_list_create();
        myglobal.custom_id_used = gm::ds_list_create();
    }
};

// An empty save area and program folder, so that no data file is found; removed afterwards.
class EmptyFolders {
public:
    EmptyFolders() {
        root_ = std::filesystem::temp_directory_path() / ("vertiloom_empty_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "save");
        std::filesystem::create_directories(root_ / "program");
        gm::set_save_area((root_ / "save").string());
        gm::set_working_directory((root_ / "program").string());
    }
    ~EmptyFolders() {
        gm::use_default_folders();
        std::filesystem::remove_all(root_);
    }
    EmptyFolders(const EmptyFolders&) = delete;
    EmptyFolders& operator=(const EmptyFolders&) = delete;

    std::string program(const std::string& name) const { return (root_ / "program" / name).string(); }

private:
    std::filesystem::path root_;
};
