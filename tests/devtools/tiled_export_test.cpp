// The Tiled map export: the document it writes, and the export read back by the import.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "devtools/tiled_export.h"
#include "devtools/tiled_import.h"
#include "runtime/console_capture.h"
#include "runtime/files.h"
#include "runtime/mp_grid.h"
#include "startup/object_indices.h"
#include "tiled_world.h"

namespace {

using nlohmann::json;

// Tests of the document itself start in a bare room through begin_in_room, so the instances they
// create are the only ones exported. The round trip enters the import room of the base class
// instead, since it needs the path grid as well.
class TiledExport : public TiledWorld {
protected:
    // Begins the run in an empty room of that size.
    static void begin_in_room(gm::real width, gm::real height) {
        gm::RoomDef def;
        def.name = "export_room";
        def.width = width;
        def.height = height;
        // room_add hands out the index that room_define then fills in, and both have to come
        // before game_begin enters the room. The definition is moved, so def must not be read
        // afterwards.
        const int room = gm::room_add();
        gm::room_define(room, std::move(def));
        gm::game_begin(room);
    }
    // Exports with the default arguments, which write testExport.json into the program folder,
    // then parses what is on disk. The result is checked with EXPECT because ASSERT cannot be used
    // in a function that returns a value. Text that is not JSON makes parse throw, which fails the
    // calling test.
    json exported() const {
        EXPECT_TRUE(scr_export_Tiled_map());
        return json::parse(TempFolders::get(folders().program("testExport.json")));
    }
};

TEST_F(TiledExport, TheDocumentHasTheMapKeysAndWholeNumbersAsIntegers) {
    begin_in_room(1024, 576);
    ASSERT_TRUE(global.tilewidth.is_undefined());
    // The export writes the top left corner, not the origin: 100 - 16 = 84 and 200 - 16 = 184 are
    // the x and y expected below.
    gm::instance_create_depth(100, 200, 0, obj_index::obj_center_of_room);   // 32 by 32, origin (16, 16)
    const int hidden = gm::instance_create_depth(64, 64, 0, obj_index::obj_impassable);
    gm::instance_deactivate_object(hidden);
    const json map = exported();

    EXPECT_EQ(global.tilewidth.as_real(), 32) << "an undefined tile size becomes 32 and stays";
    EXPECT_EQ(global.tileheight.as_real(), 32);
    EXPECT_EQ(map["width"], 32);
    // The JSON library finds 32 and 32.0 equal, so the comparison above would pass for a real
    // number too; only the type tells them apart.
    EXPECT_TRUE(map["width"].is_number_integer());
    EXPECT_EQ(map["height"], 18);
    EXPECT_EQ(map["tilewidth"], 32);
    EXPECT_EQ(map["orientation"], "orthogonal");
    EXPECT_EQ(map["renderorder"], "right-down");
    EXPECT_EQ(map["version"], 1);
    EXPECT_EQ(map["tilesets"], json::array());
    EXPECT_EQ(map["properties"], json::object());
    ASSERT_EQ(map["layers"].size(), 1u);
    const json& layer = map["layers"][0];
    EXPECT_EQ(layer["name"], "ObjectLayer1");
    EXPECT_EQ(layer["type"], "objectgroup");
    EXPECT_EQ(layer["draworder"], "topdown");
    EXPECT_EQ(layer["visible"], true) << "a JSON boolean";
    EXPECT_EQ(layer["opacity"], 1);
    EXPECT_EQ(layer["width"], 32);
    EXPECT_EQ(layer["height"], 18);

    const json& objects = layer["objects"];
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0], json::parse(R"({"id":1,"type":"obj_center_of_room","x":84,"y":184,"height":32,"width":32,"rotation":0})"));
    EXPECT_EQ(objects[1]["type"], "obj_impassable") << "a deactivated instance is written";
    EXPECT_EQ(objects[1]["id"], 2);
    EXPECT_EQ(map["nextobjectid"], 3);
    EXPECT_FALSE(gm::world().find(hidden)->is_active()) << "and stays deactivated";
}

TEST_F(TiledExport, RoomSizesAreRoundedUpToWholeTilesAndOtherNumbersStayReal) {
    begin_in_room(1000, 40);
    // Unequal tile sides show which one divides which room side: 1000 / 32 = 31.25 gives 32
    // columns and 40 / 16 = 2.5 gives 3 rows.
    global.tilewidth = 32;
    global.tileheight = 16;
    const int id = gm::instance_create_depth(10.5, 7, 0, obj_index::obj_impassable);
    // The exported width includes the scale: a 32-pixel sprite times 1.5 is the 48 expected below.
    gm::world().find(id)->image_xscale = 1.5;
    const json map = exported();
    EXPECT_EQ(map["width"], 32) << "31.25 tiles";
    EXPECT_EQ(map["height"], 3) << "2.5 tiles";
    EXPECT_EQ(map["tileheight"], 16);
    const json& object = map["layers"][0]["objects"][0];
    EXPECT_EQ(object["x"], 10.5);
    EXPECT_EQ(object["width"], 48);
}

TEST_F(TiledExport, EachCallReplacesTheFileAndAFileThatCannotBeWrittenIsReported) {
    begin_in_room(1024, 576);
    // The old content is far longer than the new map and ends in text that is not JSON, so any
    // remainder left behind would make the parse in exported() fail.
    TempFolders::put(folders().program("testExport.json"), std::string(100000, ' ') + "old");
    const json map = exported();
    EXPECT_EQ(map["layers"][0]["objects"].size(), 0u);
    ConsoleCapture console;
    EXPECT_FALSE(scr_export_Tiled_map(folders().outside("no_such_folder/map.json"), -1));
    EXPECT_TRUE(console.saw("the map could not be written"));
}

// What an instance is, for comparing rooms; the import room's store and controller are the room's own.
using placed = std::tuple<std::string, double, double, double, double>;

// Sorted, so two rooms compare equal whatever order their instances were made in. Duplicates stay
// in the list, so an instance placed twice would show as a difference.
std::vector<placed> placed_instances() {
    std::vector<placed> out;
    for (const auto& inst : gm::world().instances())
        if (inst->is_live() && inst->object_index != obj_index::obj_tiled_import_room && inst->object_index != obj_index::myglobal)
            out.emplace_back(gm::object_get_name(inst->object_index), inst->x.value(), inst->y.value(), inst->image_xscale.value(),
                             inst->image_yscale.value());
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(TiledExport, TheExportImportsBackToTheSameInstances) {
    enter_import_room("");
    gm::instance_create_depth(64, 96, 0, obj_index::obj_impassable);
    gm::instance_create_depth(400, 208, 0, obj_index::obj_center_of_room);
    gm::instance_create_depth(192, 128, 0, obj_index::obj_elevator_up);
    const int chair = gm::instance_create_depth(128, 32, 0, obj_index::obj_comp_chair);
    // The two scales differ so that an import that swapped width and height could not pass.
    gm::world().find(chair)->image_xscale = 2;
    gm::world().find(chair)->image_yscale = 3;
    const std::vector<placed> before = placed_instances();
    // Two opposite corners of the grid and one cell off the diagonal: (5, 3) would come back as
    // (3, 5) if rows and columns were mixed up.
    for (auto [h, v] : {std::pair{0, 0}, {5, 3}, {119, 119}}) gm::mp_grid_add_cell(global.ai_grid, h, v);
    const std::string map_file = folders().outside("room.json");
    ASSERT_TRUE(scr_export_Tiled_map(map_file, global.ai_grid));
    const json map = json::parse(TempFolders::get(map_file));
    ASSERT_EQ(map["layers"].size(), 2u) << "the path layer, then the objects";
    const json& path = map["layers"][0];
    EXPECT_EQ(path["type"], "tilelayer");
    EXPECT_EQ(path["width"], 120);
    EXPECT_EQ(path["data"].size(), 120u * 120u);
    // Tiles are stored row by row, so cell (5, 3) is at 3 * 120 + 5 = 365, and the free cell to
    // its right at 366.
    EXPECT_EQ(path["data"][3 * 120 + 5], 125) << "a tile the import counts as impassable";
    EXPECT_EQ(path["data"][3 * 120 + 6], 0);
    EXPECT_EQ(map["tilesets"][0]["imagewidth"], 256);
    // The grid and the room are emptied before the import, so whatever is found afterwards can
    // only have come from the file.
    gm::mp_grid_clear_all(global.ai_grid);
    for (int obj : {obj_index::obj_impassable, obj_index::obj_center_of_room, obj_index::obj_elevator_up,
                    obj_index::obj_comp_chair})
        gm::instance_destroy(obj);
    ASSERT_TRUE(placed_instances().empty());

    ConsoleCapture console;
    tiled_import_vars caller;
    ASSERT_TRUE(scr_load_Tiled_map(caller, map_file));
    // Silence means that no object name was passed over and that nothing was counted as beyond the
    // grid, although (119, 119) is its last cell.
    EXPECT_EQ(console.count(), 0);
    EXPECT_EQ(placed_instances(), before);
    std::vector<std::pair<int, int>> blocked;
    for (int v = 0; v < 120; ++v)
        for (int h = 0; h < 120; ++h)
            if (gm::mp_grid_get_cell(global.ai_grid, h, v) != 0) blocked.emplace_back(h, v);
    EXPECT_EQ(blocked, (std::vector<std::pair<int, int>>{{0, 0}, {5, 3}, {119, 119}}));
}

}  // namespace
