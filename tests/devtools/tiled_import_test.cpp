// The Tiled map import: a map made in the Tiled editor, the tile ids, and maps it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/floor_dump.h"
#include "devtools/tiled_import.h"

#include <nlohmann/json.hpp>
#include "runtime/console_capture.h"
#include "runtime/ds_list.h"
#include "runtime/mp_grid.h"
#include "runtime/number_text.h"
#include "startup/object_indices.h"
#include "tiled_world.h"

namespace {

using TiledImport = TiledWorld;

std::vector<std::string> keys() {
    std::vector<std::string> out;
    for (int i = 0; i < gm::ds_list_size(global.custom_id); ++i)
        out.push_back(gm::string(gm::ds_list_find_value(global.custom_id, i)));
    return out;
}

const gm::Instance& only(int obj) {
    EXPECT_EQ(gm::instance_number(obj), 1) << obj;
    return *gm::first_of(obj);
}

TEST_F(TiledImport, AMapMadeInTiledPlacesItsObjectsAndBlocksItsImpassableTiles) {
    copy_map("office_sample.json");
    ConsoleCapture console;
    enter_import_room("office_sample.json");

    const gm::Instance& wall = only(obj_index::obj_impassable);
    EXPECT_EQ(wall.x, 64);
    EXPECT_EQ(wall.y, 96);
    EXPECT_EQ(wall.depth, -1);
    const gm::Instance& chair = only(obj_index::obj_comp_chair);
    EXPECT_EQ(chair.x, 128);
    EXPECT_EQ(chair.y, 32);
    EXPECT_EQ(chair.image_xscale, 2) << "64 pixels wide on a 32-pixel sprite";
    EXPECT_EQ(chair.image_yscale, 2);
    const gm::Instance& lift = only(obj_index::obj_elevator_up);
    EXPECT_EQ(lift.x, 192);
    EXPECT_EQ(lift.y, 128);
    EXPECT_TRUE(console.saw("no object is named \"obj_not_in_the_game\"; passed over"));
    EXPECT_TRUE(console.saw("no object is named \"spr_blocker\"; passed over")) << "a sprite's name is no object";
    EXPECT_EQ(global.tilewidth.as_real(), 32);
    EXPECT_EQ(global.tileheight.as_real(), 32);

    // Each key once, joined with commas; the chair has one as created and one as placed.
    EXPECT_EQ(keys(), (std::vector<std::string>{"tiled_import,64,96,1,1", "tiled_import,128,32,1,1",
                                                "tiled_import,128,32,2,2", "tiled_import,192,128,1,1"}));
    EXPECT_EQ(gm::ds_list_size(global.custom_id_used), 4);
    EXPECT_EQ(global.beentouched, 1);

    // Impassable tiles (ids 125, 126, 152, 204, three of them flipped) block their own cells.
    const int grid = global.ai_grid;
    ASSERT_EQ(gm::mp_grid_get_hcells(grid), 120);
    std::vector<std::pair<int, int>> blocked;
    for (int v = 0; v < 8; ++v)
        for (int h = 0; h < 10; ++h)
            if (gm::mp_grid_get_cell(grid, h, v) != 0) blocked.emplace_back(h, v);
    EXPECT_EQ(blocked, (std::vector<std::pair<int, int>>{{2, 1}, {3, 1}, {5, 4}, {7, 5}}));
}

TEST_F(TiledImport, TheSameMapTwiceRecordsItsKeysOnce) {
    copy_map("office_sample.json");
    enter_import_room("office_sample.json");
    const std::vector<std::string> first = keys();
    tiled_import_vars caller;
    EXPECT_TRUE(scr_load_Tiled_map(caller, "office_sample.json"));
    EXPECT_EQ(keys(), first);
    EXPECT_EQ(gm::instance_number(obj_index::obj_comp_chair), 2) << "its instances are added again";
    EXPECT_EQ(caller.haveitalready, 3) << "the elevator's key, found where it was";
    EXPECT_EQ(caller.custom_eyedee, "tiled_import,192,128,1,1");
}

// One tile layer over a tileset 8 tiles across, with the tile at cell (k, j).
std::string one_tile_map(long long id) {
    return R"({"tilewidth":32,"tileheight":32,"width":4,"height":2,
      "tilesets":[{"image":"../images/tiles.png","imagewidth":256,"imageheight":64}],
      "layers":[{"type":"tilelayer","width":9,"height":9,"data":[0,0,0,0,0,0,0,)" +
           std::to_string(id) + "]}]}";
}

TEST_F(TiledImport, TileIdsAreReadWithTheFlipFlagsMaskedOff) {
    gm::game_begin(setup_tiled_import());
    struct tile_case {
        long long id;
        gm::real tileid, tilex, tiley;   // the hand-over of the scan
        bool blocks;
    };
    const tile_case cases[] = {
        {5, 4, 128, 0, false},
        {13, 12, 128, 32, false},
        {5 - 2147483648LL, 4, 128, 0, false},      // the sign bit, read as negative
        {5 + 1073741824LL, 4, 128, 0, false},      // the vertical flip
        {125, 124, 128, 480, true},
        {125 + 2147483648LL, 124, 128, 480, true},   // the horizontal flip
        {124 + 536870912LL, 123, 96, 480, false},    // the diagonal flip
        {127, 126, 192, 480, false},
    };
    for (const tile_case& c : cases) {
        TempFolders::put(folders().program("one.json"), one_tile_map(c.id));
        gm::mp_grid_clear_all(global.ai_grid);
        tiled_import_vars caller;
        ASSERT_TRUE(scr_load_Tiled_map(caller, "one.json")) << c.id;
        EXPECT_EQ(global.temptileid, c.tileid) << c.id;
        EXPECT_EQ(global.temptilex, c.tilex) << c.id;
        EXPECT_EQ(global.temptiley, c.tiley) << c.id;
        EXPECT_EQ(caller.ti, c.tileid) << c.id;
        EXPECT_EQ(gm::mp_grid_get_cell(global.ai_grid, 3, 1), c.blocks ? -1 : 0) << c.id << ": the tile's own cell";
        EXPECT_EQ(caller.j, 2) << "the scan uses the root's size";
    }
    // An empty cell hands nothing over.
    TempFolders::put(folders().program("one.json"), one_tile_map(0));
    global.temptileid = 99;
    tiled_import_vars caller;
    ASSERT_TRUE(scr_load_Tiled_map(caller, "one.json"));
    EXPECT_EQ(global.temptileid, 99);
}

TEST_F(TiledImport, AnObjectWithoutASpriteIsPlacedUnscaled) {
    gm::game_begin(setup_tiled_import());
    TempFolders::put(folders().program("plain.json"), R"({"tilewidth":16,"tileheight":16,"width":0,"height":0,
      "layers":[{"type":"objectgroup","objects":[{"type":"obj_box_good","x":10,"y":20,"width":64,"height":0},
                                                {"type":"obj_good_bad_boxes","x":30,"y":40,"width":64,"height":64}]}]})");
    tiled_import_vars caller;
    ConsoleCapture console;
    ASSERT_TRUE(scr_load_Tiled_map(caller, "plain.json"));
    EXPECT_TRUE(console.saw("the map has no tileset")) << "as the export writes them";
    const gm::Instance& plain = only(obj_index::obj_good_bad_boxes);
    EXPECT_EQ(plain.image_xscale, 1);
    EXPECT_EQ(plain.x, 30);
    EXPECT_EQ(only(obj_index::obj_box_good).image_yscale, 0) << "a sprite and a height of 0 scales to 0";
    EXPECT_EQ(global.tilewidth.as_real(), 16);
}

// Maps the import refuses: each gives a console line and changes nothing.
TEST_F(TiledImport, BadMapsAreReportedAndChangeNothing) {
    gm::game_begin(setup_tiled_import());
    const std::string good_object = R"({"type":"obj_impassable","x":0,"y":0,"width":32,"height":32})";
    auto map = [](const std::string& root_keys) { return "{" + root_keys + "}"; };
    const std::string sizes = R"("tilewidth":32,"tileheight":32,"width":2,"height":1,)";
    const std::string tileset = R"("tilesets":[{"image":"t.png","imagewidth":64,"imageheight":32}],)";
    struct bad_map {
        const char* what;
        std::string text;
        const char* said;
    };
    const std::string huge(1 << 20, 'x');
    const bad_map cases[] = {
        {"not JSON", "{\"tilewidth\":", "is not JSON"},
        {"an array", "[1,2]", "is not a JSON object"},
        {"no tilewidth", map(R"("tileheight":32,"width":2,"height":1,"layers":[])"), "has no \"tilewidth\""},
        {"text tileheight", map(R"("tilewidth":32,"tileheight":"32","width":2,"height":1,"layers":[])"), "\"tileheight\" of the map is not a number"},
        {"zero tile width", map(R"("tilewidth":0,"tileheight":32,"width":2,"height":1,"layers":[])"), "must be above 0"},
        {"no width", map(R"("tilewidth":32,"tileheight":32,"height":1,"layers":[])"), "has no \"width\""},
        {"negative height", map(R"("tilewidth":32,"tileheight":32,"width":2,"height":-1,"layers":[])"), "not a whole number of tiles"},
        {"no layers", map(sizes + tileset.substr(0, tileset.size() - 1)), "has no \"layers\""},
        {"layers an object", map(sizes + R"("layers":{})"), "\"layers\" of the map is not an array"},
        {"layer not an object", map(sizes + R"("layers":[3])"), "layer 0 is not an object"},
        {"layer without type", map(sizes + R"("layers":[{}])"), "layer 0 has no \"type\""},
        {"tilesets an object", map(sizes + R"("tilesets":{},"layers":[])"), "\"tilesets\" of the map is not an array"},
        {"tileset without image", map(sizes + R"("tilesets":[{"imagewidth":64,"imageheight":32}],"layers":[])"), "has no \"image\""},
        {"narrow tileset", map(sizes + R"("tilesets":[{"image":"t","imagewidth":16,"imageheight":32}],"layers":[])"), "narrower than one tile"},
        {"no data", map(sizes + tileset + R"("layers":[{"type":"tilelayer"}])"), "has no \"data\""},
        {"short data", map(sizes + tileset + R"("layers":[{"type":"tilelayer","data":[1]}])"), "holds 1 tiles, the map needs 2"},
        {"text tile", map(sizes + tileset + R"("layers":[{"type":"tilelayer","data":[1,"2"]}])"), "tile 1 of layer 0 is not a number"},
        {"base64 data", map(sizes + tileset + R"("layers":[{"type":"tilelayer","data":"AAAA"}])"), "\"data\" of layer 0 is not an array"},
        {"no objects", map(sizes + R"("layers":[{"type":"objectgroup"}])"), "has no \"objects\""},
        {"object without y", map(sizes + R"("layers":[{"type":"objectgroup","objects":[)" + good_object +
                                 R"(,{"type":"obj_impassable","x":0,"width":32,"height":32}]}])"),
         "object 1 of layer 0 has no \"y\""},
        {"numeric type", map(sizes + R"("layers":[{"type":"objectgroup","objects":[{"type":7,"x":0,"y":0,"width":1,"height":1}]}])"),
         "\"type\" of object 0 of layer 0 is not a text"},
        {"a 1 MB type in a bad layer", map(sizes + R"("layers":[{"type":"objectgroup","objects":[{"type":")" + huge +
                                           R"(","x":0,"y":0,"width":1,"height":"1"}]}])"),
         "\"height\" of object 0 of layer 0 is not a number"},
    };
    const int instances = gm::instance_count();
    for (const bad_map& c : cases) {
        TempFolders::put(folders().program("bad.json"), c.text);
        global.tilewidth = gm::Value();
        ConsoleCapture console;
        tiled_import_vars caller;
        EXPECT_FALSE(scr_load_Tiled_map(caller, "bad.json")) << c.what;
        EXPECT_TRUE(console.saw(c.said)) << c.what << ": " << (console.count() ? console.lines()[0].substr(0, 200) : "");
        for (const std::string& line : console.lines()) EXPECT_LT(line.size(), 300u) << c.what;
        EXPECT_EQ(gm::instance_count(), instances) << c.what;
        EXPECT_TRUE(global.tilewidth.is_undefined()) << c.what;
    }
    // Empty layers and an unknown layer kind are fine; a 1 MB name is passed over, briefly.
    const std::string fine[] = {
        map(sizes + R"("layers":[])"),
        map(sizes + tileset + R"("layers":[{"type":"imagelayer"},{"type":"objectgroup","objects":[]}])"),
        map(sizes + R"("layers":[{"type":"objectgroup","objects":[{"type":")" + huge + R"(","x":0,"y":0,"width":1,"height":1}]}])"),
    };
    for (const std::string& text : fine) {
        TempFolders::put(folders().program("fine.json"), text);
        ConsoleCapture console;
        tiled_import_vars caller;
        EXPECT_TRUE(scr_load_Tiled_map(caller, "fine.json"));
        for (const std::string& line : console.lines()) EXPECT_LT(line.size(), 300u);
        EXPECT_EQ(gm::instance_count(), instances);
    }
}

TEST_F(TiledImport, NamesOutsideTheWorkingFolderOrMissingFilesAreRefused) {
    gm::game_begin(setup_tiled_import());
    TempFolders::put(folders().outside("outside.json"), R"({"tilewidth":32,"tileheight":32,"width":0,"height":0,"layers":[]})");
    const char* names[] = {"../outside.json", "maps/../../outside.json", "", "no_such_map.json"};
    for (const char* name : names) {
        ConsoleCapture console;
        tiled_import_vars caller;
        EXPECT_FALSE(scr_load_Tiled_map(caller, name)) << name;
        EXPECT_TRUE(console.saw("scr_load_Tiled_map")) << name;
    }
    ConsoleCapture console;
    tiled_import_vars caller;
    EXPECT_FALSE(scr_load_Tiled_map(caller, folders().outside("outside.json")));
    EXPECT_TRUE(console.saw("is not a file name inside the working folder; refused"));
    EXPECT_TRUE(global.tilewidth.is_number()) << "the room's own import of the empty name left the default size";
}

}  // namespace

namespace {

// What the headless tool's --import-tiled run dumps: the placed instances and the import's grid.
TEST_F(TiledImport, TheRunsDumpListsTheInstancesAndTheImportsGrid) {
    copy_map("office_sample.json");
    enter_import_room("office_sample.json");
    const nlohmann::json dump = nlohmann::json::parse(floor_dump_json(1, global.ai_grid));
    std::vector<std::string> objects;
    for (const auto& inst : dump["instances"]) objects.push_back(inst["object"]);
    EXPECT_EQ(objects, (std::vector<std::string>{"obj_tiled_import_room", "obj_impassable", "obj_comp_chair", "obj_elevator_up"}));
    EXPECT_EQ(dump["instances"][2]["x"], 128);
    EXPECT_EQ(dump["path_blocked"].size(), 120u);
    EXPECT_EQ(dump["path_blocked"][1][2], 1);
    EXPECT_EQ(dump["path_blocked"][1][3], 1);
    EXPECT_EQ(dump["path_blocked"][1][4], 0);
    EXPECT_EQ(dump["block_number"], nlohmann::json::array()) << "no floor here";
}

}  // namespace
