#pragma once
// The game with its assets in an empty world, a temporary program folder, and the map import's
// test room at hand.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "leftovers.h"
#include "devtools/devtools_test_rooms.h"
#include "runtime/platform/font.h"
#include "runtime/platform/platform.h"
#include "runtime/rooms.h"
#include "runtime/temp_folders.h"
#include "runtime/world.h"
#include "startup/fresh_game.h"

class TiledWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(gm::platform_init(true)); }
    static void TearDownTestSuite() { gm::platform_shutdown(); }

    void SetUp() override {
        gm::world().reset();
        register_game_on_fresh_stores();
        folders_ = std::make_unique<TempFolders>();
    }
    void TearDown() override {
        set_tiled_import_file("");
        free_devtools_leftovers();
        gm::world().reset();
        gm::font_store_clear();
        folders_.reset();
    }

    // A map kept beside this test, copied into the program folder.
    void copy_map(const std::string& name) {
        const auto source = std::filesystem::path(__FILE__).parent_path() / "maps" / name;
        std::filesystem::copy_file(source, folders_->program(name), std::filesystem::copy_options::overwrite_existing);
    }
    // Starts the run in the import room, which imports the named map as it starts.
    static void enter_import_room(const std::string& map_name) {
        set_tiled_import_file(map_name);
        gm::game_begin(setup_tiled_import());
    }
    const TempFolders& folders() const { return *folders_; }

private:
    std::unique_ptr<TempFolders> folders_;
};
