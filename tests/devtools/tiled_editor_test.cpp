// A generated floor's export opens in the Tiled map editor (skipped where `tiled` is not
// installed, failed for want of it under CI).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "devtools/tiled_export.h"
#include "devtools_world.h"
#include "runtime/files.h"
#include "runtime/needed_under_ci.h"
#include "runtime/number_text.h"
#include "runtime/platform/process_run.h"
#include "runtime/temp_folders.h"

namespace {

std::string tiled_program() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin"}) {
        const std::filesystem::path p = std::filesystem::path(dir) / "tiled";
        if (std::filesystem::exists(p)) return p.string();
    }
    return "";
}

using TiledEditor = DevtoolsWorld;

TEST_F(TiledEditor, TheFloorsExportConvertsToATmxListingItsObjects) {
    const std::string tiled = tiled_program();
    if (tiled.empty()) END_TEST_MISSING("the Tiled map editor (no `tiled` in /usr/bin or /usr/local/bin)");
    TempFolders folders;
    ASSERT_TRUE(scr_export_Tiled_map());
    const std::string tmx = folders.program("out.tmx");
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);   // no display needed
    const bool converted = gm::run_program_output({tiled, "--export-map", folders.program("testExport.json"), tmx}).has_value();
    ::unsetenv("QT_QPA_PLATFORM");
    ASSERT_TRUE(converted) << "tiled exits 0";
    const std::string text = TempFolders::get(tmx);
    EXPECT_NE(text.find("width=\"120\" height=\"120\" tilewidth=\"32\""), std::string::npos);
    // Every instance with a size is an object of the map, by type and position.
    int checked = 0;
    for (const auto& inst : gm::world().instances()) {
        if (!inst->is_live() || inst->sprite_width() == 0) continue;
        const std::string object = "type=\"" + gm::object_get_name(inst->object_index) + "\" x=\"" +
                                   gm::string(inst->x - inst->sprite_xoffset()) + "\" y=\"" +
                                   gm::string(inst->y - inst->sprite_yoffset()) + "\"";
        EXPECT_NE(text.find(object), std::string::npos) << object;
        ++checked;
    }
    EXPECT_GT(checked, 20);
    EXPECT_NE(text.find("type=\"obj_player\""), std::string::npos);
}

}  // namespace
