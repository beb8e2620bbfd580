// The Tiled map import: a map made in the Tiled editor, the tile ids, and maps it refuses.
#include <gtest/gtest.h>

#include <filesystem>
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

// Returns the recorded keys as text in list order, unsorted, so the tests also pin down the order
// in which the import adds them.
std::vector<std::string> keys() {
    std::vector<std::string> out;
    for (int i = 0; i < gm::ds_list_size(global.custom_id); ++i)
        out.push_back(gm::string(gm::ds_list_find_value(global.custom_id, i)));
    return out;
}

// For tests that expect exactly one instance of an object. The count is checked with EXPECT, as
// ASSERT cannot be used in a function returning a value. The reference is to the world's own
// instance, not a copy, so it must not be used once that instance is gone.
const gm::Instance& only(int obj) {
    EXPECT_EQ(gm::instance_number(obj), 1) << obj;
    return *gm::first_of(obj);
}

TEST_F(TiledImport, AMapMadeInTiledPlacesItsObjectsAndBlocksItsImpassableTiles) {
    // The map has to be in place before the room is entered, because entering the room is what
    // loads it. The capture also starts first, or the lines about passed-over names would be
    // missed.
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
    // An unknown name costs only that object: the wall, chair and elevator checked above come from
    // the same map.
    EXPECT_TRUE(console.saw("no object is named \"obj_not_in_the_game\"; passed over"));
    EXPECT_TRUE(console.saw("no object is named \"spr_blocker\"; passed over")) << "a sprite's name is no object";
    EXPECT_EQ(global.tilewidth.as_real(), 32);
    EXPECT_EQ(global.tileheight.as_real(), 32);

    // Each key once, joined with commas; the chair has one as created and one as placed.
    EXPECT_EQ(keys(), (std::vector<std::string>{"tiled_import,64,96,1,1", "tiled_import,128,32,1,1",
                                                "tiled_import,128,32,2,2", "tiled_import,192,128,1,1"}));
    // The second list keeps step with the first, one entry per key: one for the wall, two for the
    // chair and one for the elevator. The wall and the elevator are placed at scale 1, so their
    // key as created and their key as placed are the same text and are recorded once.
    EXPECT_EQ(gm::ds_list_size(global.custom_id_used), 4);
    EXPECT_EQ(global.beentouched, 1);

    // Impassable tiles (ids 125, 126, 152, 204, three of them flipped) block their own cells.
    const int grid = global.ai_grid;
    ASSERT_EQ(gm::mp_grid_get_hcells(grid), 120);
    std::vector<std::pair<int, int>> blocked;
    // Rows are the outer loop, so the pairs, written as column and row, come out ordered by row
    // first; the expected list has to follow that order.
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
    // Entering the room has loaded the map once already, so this is the second import. It runs
    // with variables of its own, which lets the checks below see what the last key lookup left
    // behind.
    EXPECT_TRUE(scr_load_Tiled_map(caller, "office_sample.json"));
    EXPECT_EQ(keys(), first);
    EXPECT_EQ(gm::instance_number(obj_index::obj_comp_chair), 2) << "its instances are added again";
    // Positions count from 0: the wall's key is 0, the chair's two are 1 and 2, and the elevator's
    // is 3. The elevator is the last object placed, so its lookup is the one that remains.
    EXPECT_EQ(caller.haveitalready, 3) << "the elevator's key, found where it was";
    EXPECT_EQ(caller.custom_eyedee, "tiled_import,192,128,1,1");
}

// One tile layer over a tileset 8 tiles across, with the tile at cell (k, j).
std::string one_tile_map(long long id) {
    // The root is 4 by 2, so the data holds 8 tiles, and the id after seven zeros is at index 7 =
    // 1 * 4 + 3, which is cell (3, 1). The layer claims 9 by 9 on purpose: a scan that trusted
    // those numbers would need 81 tiles. The id is a long long because the flip flags go past the
    // range of an int.
    return R"({"tilewidth":32,"tileheight":32,"width":4,"height":2,
      "tilesets":[{"image":"../images/tiles.png","imagewidth":256,"imageheight":64}],
      "layers":[{"type":"tilelayer","width":9,"height":9,"data":[0,0,0,0,0,0,0,)" +
           std::to_string(id) + "]}]}";
}

TEST_F(TiledImport, TileIdsAreReadWithTheFlipFlagsMaskedOff) {
    gm::game_begin(setup_tiled_import());
    // The expected values follow from the id with its flags removed. Ids count from 1, so tileid
    // is one less; tilex and tiley are its pixel place in a picture of 256 / 32 = 8 columns. Id 13
    // gives 12, which is column 4 of row 1, so 128 and 32.
    struct tile_case {
        long long id;
        gm::real tileid, tilex, tiley;   // the hand-over of the scan
        bool blocks;
    };
    // The flags are the top three bits: 2147483648, 1073741824 and 536870912. 5 - 2147483648 has
    // the same low 32 bits as 5 + 2147483648, so both forms must give tile 5. Ids 124 and 127 sit
    // on either side of the impassable 125 and 126 and must leave the cell free. A tiley of 480 is
    // beyond the 64-pixel picture, so the picture's height does not limit the result.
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
        // The cases share one grid. Without this, the cell blocked by id 125 would still be
        // blocked for the later cases that expect it free.
        gm::mp_grid_clear_all(global.ai_grid);
        tiled_import_vars caller;
        ASSERT_TRUE(scr_load_Tiled_map(caller, "one.json")) << c.id;
        EXPECT_EQ(global.temptileid, c.tileid) << c.id;
        EXPECT_EQ(global.temptilex, c.tilex) << c.id;
        EXPECT_EQ(global.temptiley, c.tiley) << c.id;
        EXPECT_EQ(caller.ti, c.tileid) << c.id;
        // A blocked cell reads as -1 and a free one as 0, so code that tests for blocking should
        // compare with 0 rather than look for 1.
        EXPECT_EQ(gm::mp_grid_get_cell(global.ai_grid, 3, 1), c.blocks ? -1 : 0) << c.id << ": the tile's own cell";
        // The row counter stops at the first row not scanned: 2 for the root's height, where the
        // layer's own height would have left 9.
        EXPECT_EQ(caller.j, 2) << "the scan uses the root's size";
    }
    // An empty cell hands nothing over.
    TempFolders::put(folders().program("one.json"), one_tile_map(0));
    // 99 is a marker that no case above produces; finding it unchanged proves that tile 0 is
    // skipped before anything is written.
    global.temptileid = 99;
    tiled_import_vars caller;
    ASSERT_TRUE(scr_load_Tiled_map(caller, "one.json"));
    EXPECT_EQ(global.temptileid, 99);
}

TEST_F(TiledImport, AnObjectWithoutASpriteIsPlacedUnscaled) {
    gm::game_begin(setup_tiled_import());
    // The sizes of 0 by 0 are allowed and make the empty data array exactly long enough. The
    // missing tileset costs only the tile layer, with a console line, and the objects are still
    // placed.
    TempFolders::put(folders().program("plain.json"), R"({"tilewidth":16,"tileheight":16,"width":0,"height":0,
      "layers":[{"type":"objectgroup","objects":[{"type":"obj_box_good","x":10,"y":20,"width":64,"height":0},
                                                {"type":"obj_good_bad_boxes","x":30,"y":40,"width":64,"height":64}]},
                {"type":"tilelayer","data":[]}]})");
    tiled_import_vars caller;
    ConsoleCapture console;
    ASSERT_TRUE(scr_load_Tiled_map(caller, "plain.json"));
    EXPECT_TRUE(console.saw("the map has no tileset; its tile layers are not scanned"));
    const gm::Instance& plain = only(obj_index::obj_good_bad_boxes);
    // The scale is the wanted size divided by the sprite's size. With no sprite there is nothing
    // to divide by, so 64 by 64 is ignored and the scale stays at 1.
    EXPECT_EQ(plain.image_xscale, 1);
    EXPECT_EQ(plain.x, 30);
    EXPECT_EQ(only(obj_index::obj_box_good).image_yscale, 0) << "a sprite and a height of 0 scales to 0";
    EXPECT_EQ(global.tilewidth.as_real(), 16);
}

// Maps the import refuses: each gives a console line and changes nothing.
TEST_F(TiledImport, BadMapsAreReportedAndChangeNothing) {
    gm::game_begin(setup_tiled_import());
    // A valid object to put before a broken one. In the case "object without y" it comes first,
    // and the unchanged instance count then shows that the whole map is checked before anything is
    // placed.
    const std::string good_object = R"({"type":"obj_impassable","x":0,"y":0,"width":32,"height":32})";
    auto map = [](const std::string& root_keys) { return "{" + root_keys + "}"; };
    // Both this text and the tileset text end in a comma, so another key has to follow them. The
    // case "no layers" ends with the tileset and cuts the comma off, or it would be refused as bad
    // JSON instead.
    const std::string sizes = R"("tilewidth":32,"tileheight":32,"width":2,"height":1,)";
    const std::string tileset = R"("tilesets":[{"image":"t.png","imagewidth":64,"imageheight":32}],)";
    // A case passes only if its own message is given, so each text should have a single mistake;
    // with two, the check that runs first decides which one is reported.
    struct bad_map {
        const char* what;
        std::string text;
        const char* said;
    };
    // 1048576 characters, used as an object type to show that console lines do not repeat a long
    // text from the map in full.
    const std::string huge(1 << 20, 'x');
    // Many cases sit just past a rule. 4294967296 is 2 to the power 32, the first value that no
    // longer fits in 32 bits. A map of 2 by 1 needs 2 tiles, so a single one is too short. A
    // picture 16 pixels wide under 32-pixel tiles has no whole column to divide tile ids by.
    const bad_map cases[] = {
        {"not JSON", "{\"tilewidth\":", "is not JSON"},
        {"an array", "[1,2]", "is not a JSON object"},
        {"no tilewidth", map(R"("tileheight":32,"width":2,"height":1,"layers":[])"), "has no \"tilewidth\""},
        {"text tileheight", map(R"("tilewidth":32,"tileheight":"32","width":2,"height":1,"layers":[])"), "\"tileheight\" of the map is not a number"},
        {"zero tile width", map(R"("tilewidth":0,"tileheight":32,"width":2,"height":1,"layers":[])"), "must be above 0"},
        {"no width", map(R"("tilewidth":32,"tileheight":32,"height":1,"layers":[])"), "has no \"width\""},
        {"negative height", map(R"("tilewidth":32,"tileheight":32,"width":2,"height":-1,"layers":[])"),
         "\"height\" of the map is not within 0 to 1048576"},
        {"a width past any grid", map(R"("tilewidth":32,"tileheight":32,"width":1e300,"height":1,"layers":[])"),
         "\"width\" of the map is not within 0 to 1048576"},
        {"a huge tile", map(R"("tilewidth":1e9,"tileheight":32,"width":2,"height":1,"layers":[])"),
         "\"tilewidth\" of the map is not within 0 to 65536"},
        {"a negative tileset picture", map(sizes + R"("tilesets":[{"image":"t","imagewidth":-64,"imageheight":32}],"layers":[])"),
         "\"imagewidth\" of the first tileset is not within 0 to 1048576"},
        {"a tile id with a fraction", map(sizes + tileset + R"("layers":[{"type":"tilelayer","data":[1,2.5]}])"),
         "tile 1 of layer 0 is no tile id"},
        {"a tile id past 32 bits", map(sizes + tileset + R"("layers":[{"type":"tilelayer","data":[4294967296,1]}])"),
         "tile 0 of layer 0 is no tile id"},
        {"a place past any room", map(sizes + R"("layers":[{"type":"objectgroup","objects":[{"type":"obj_impassable","x":1e300,"y":0,"width":1,"height":1}]}])"),
         "\"x\" of object 0 of layer 0 is not within -10000000 to 10000000"},
        {"a size past any room", map(sizes + R"("layers":[{"type":"objectgroup","objects":[{"type":"obj_impassable","x":0,"y":0,"width":1,"height":-3e7}]}])"),
         "\"height\" of object 0 of layer 0 is not within -10000000 to 10000000"},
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
        // Made undefined for every case, so the last check in the loop shows that a refused map
        // does not set the global tile size either.
        global.tilewidth = gm::Value();
        ConsoleCapture console;
        tiled_import_vars caller;
        EXPECT_FALSE(scr_load_Tiled_map(caller, "bad.json")) << c.what;
        EXPECT_TRUE(console.saw(c.said)) << c.what << ": " << (console.count() ? console.lines()[0].substr(0, 200) : "");
        EXPECT_TRUE(console.saw("scr_load_Tiled_map: \"bad.json\": ")) << c.what << ": the file is named";
        EXPECT_TRUE(console.saw("; nothing imported")) << c.what;
        // The limit leaves room for the file name, the place and the reason, but not for the 1 MB
        // type.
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
        // The count holds for the accepted maps as well: two have no objects at all, and the third
        // has one whose name is unknown.
        EXPECT_EQ(gm::instance_count(), instances);
    }
}

// The path is the user's: absolute anywhere, or relative to the working folder, ".." too.
TEST_F(TiledImport, AnyPathIsReadAndFilesThatAreNoMapsAreRefused) {
    gm::game_begin(setup_tiled_import());
    const std::string one_wall = R"({"tilewidth":32,"tileheight":32,"width":0,"height":0,
      "layers":[{"type":"objectgroup","objects":[{"type":"obj_impassable","x":0,"y":0,"width":32,"height":32}]}]})";
    TempFolders::put(folders().outside("outside.json"), one_wall);
    // Both names lead to the same file, since the working folder is the program folder and the
    // file lies one level above it. Each import adds its own wall, hence the 2 counted after the
    // loop.
    for (const std::string& name : {folders().outside("outside.json"), std::string("../outside.json")}) {
        ConsoleCapture console;
        tiled_import_vars caller;
        EXPECT_TRUE(scr_load_Tiled_map(caller, name)) << name;
        EXPECT_EQ(console.count(), 0) << name << ": " << (console.count() ? console.lines()[0] : "");
    }
    EXPECT_EQ(gm::instance_number(obj_index::obj_impassable), 2);

    // Above 64 MB a file is refused before it is read: a sparse file costs no disk.
    const std::string huge = folders().outside("huge.json");
    TempFolders::put(huge, "{");
    // The file must exist before it can be resized, and growing it fills the rest with zero bytes.
    // This one is a single byte above the limit of 67108864.
    std::filesystem::resize_file(huge, 64u * 1024 * 1024 + 1);
    const std::string just_64_mb = folders().outside("64mb.json");
    TempFolders::put(just_64_mb, "{");
    // Exactly 64 MB is still allowed. The file gets as far as the parser, which refuses a brace
    // followed by zero bytes, so the expected message is about JSON and not about size.
    std::filesystem::resize_file(just_64_mb, 64u * 1024 * 1024);
    struct refused {
        std::string name;
        const char* said;
    };
    // Each kind of refusal has its own message, and the tests tell them apart by it: a missing
    // file, a folder, a device that exists but is no plain file, a file over the limit and one
    // that is read but cannot be parsed.
    const refused cases[] = {
        {"no_such_map.json", "\"no_such_map.json\": there is no such file; nothing imported"},
        {folders().outside(""), "it is a folder, not a map file; nothing imported"},
        {"", "it is a folder, not a map file"},
        {"/dev/null", "it is not a plain file"},
        {huge, "it is larger than 64 MB; nothing imported"},
        {just_64_mb, "it is not JSON"},
    };
    for (const refused& c : cases) {
        ConsoleCapture console;
        tiled_import_vars caller;
        EXPECT_FALSE(scr_load_Tiled_map(caller, c.name)) << c.name;
        EXPECT_TRUE(console.saw(c.said)) << c.name << ": " << (console.count() ? console.lines()[0] : "");
    }
    // Still the two walls from the accepted paths, so no refused file placed anything.
    EXPECT_EQ(gm::instance_number(obj_index::obj_impassable), 2);
}

// A size that is not a whole number of tiles (the old export of a 1000-pixel room) is covered
// by whole cells; what lies beyond the 120 by 120 grid is counted in one line.
TEST_F(TiledImport, PartTilesAreCoveredAndWhatLiesBeyondTheGridIsCounted) {
    gm::game_begin(setup_tiled_import());
    const std::string tileset = R"("tilesets":[{"image":"t.png","imagewidth":256,"imageheight":512}],)";
    // 31.25 by 2.5 tiles round up to 32 columns and 3 rows, so the import expects 96 tiles;
    // cutting the fractions off would give 31 * 2 = 62.
    std::vector<std::string> data(32 * 3, "0");
    data[2 * 32 + 31] = "125";   // the last column and row, only partly on the map
    std::string cells;
    // The comma goes before each tile except the first, because JSON does not allow one at the
    // end.
    for (const std::string& d : data) cells += (cells.empty() ? "" : ",") + d;
    TempFolders::put(folders().program("part.json"), R"({"tilewidth":32,"tileheight":32,"width":31.25,"height":2.5,)" + tileset +
                                                      R"("layers":[{"type":"tilelayer","data":[)" + cells +
                                                      R"(]},{"type":"objectgroup","objects":[{"type":"obj_impassable","x":992,"y":64,"width":32,"height":32}]}]})");
    {
        // The capture lasts only for this block, so the silence expected here is not mixed up with
        // the line expected from the wide map.
        ConsoleCapture console;
        tiled_import_vars caller;
        ASSERT_TRUE(scr_load_Tiled_map(caller, "part.json"));
        EXPECT_EQ(console.count(), 0) << (console.count() ? console.lines()[0] : "");
        EXPECT_EQ(gm::mp_grid_get_cell(global.ai_grid, 31, 2), -1);
        EXPECT_EQ(caller.k, 32) << "32 columns cover 31.25 tiles";
        EXPECT_EQ(caller.j, 3);
        EXPECT_EQ(only(obj_index::obj_impassable).x, 992);
    }
    // Three impassable tiles on a row of 122, two of them past the grid; an object past it too.
    std::vector<std::string> wide(122, "0");
    // Column 119 is the last one in the grid and must be blocked; columns 120 and 121 lie outside
    // it and are the 2 tiles counted. The grid covers 120 * 32 = 3840 pixels, so the chair at x
    // 3900 is outside it too.
    wide[119] = wide[120] = wide[121] = "125";
    std::string wide_cells;
    for (const std::string& d : wide) wide_cells += (wide_cells.empty() ? "" : ",") + d;
    TempFolders::put(folders().program("wide.json"), R"({"tilewidth":32,"tileheight":32,"width":122,"height":1,)" + tileset +
                                                      R"("layers":[{"type":"tilelayer","data":[)" + wide_cells +
                                                      R"(]},{"type":"objectgroup","objects":[{"type":"obj_comp_chair","x":3900,"y":10,"width":32,"height":32}]}]})");
    ConsoleCapture console;
    tiled_import_vars caller;
    ASSERT_TRUE(scr_load_Tiled_map(caller, "wide.json"));
    EXPECT_EQ(gm::mp_grid_get_cell(global.ai_grid, 119, 0), -1);
    // A single line sums up the tiles and the objects together, so a map far larger than the grid
    // does not flood the console.
    ASSERT_EQ(console.count(), 1);
    EXPECT_EQ(console.lines()[0], "scr_load_Tiled_map: \"wide.json\": beyond the import grid of 120 by 120 cells: "
                                  "2 impassable tiles left out, 1 objects placed outside it");
    EXPECT_EQ(only(obj_index::obj_comp_chair).x, 3900) << "placed all the same";
}

// What a floor's room and its instances make for themselves is passed over; a turret makes its
// own gun, where the turret stands.
TEST_F(TiledImport, WhatARoomOrAnInstanceMakesForItselfIsPassedOver) {
    gm::game_begin(setup_tiled_import());
    // Taken after the room has started, so instances that it made for itself are already counted
    // and only additions by the import can change the number.
    const int instances = gm::instance_count();
    std::string objects;
    for (const char* name : {"myglobal", "obj_init_globals", "obj_loader", "obj_generate_level", "obj_debug_screenmover",
                             "obj_path_walker", "obj_player_stats", "obj_debug_text_keys", "obj_inventory", "obj_turretData",
                             "obj_coin_total", "obj_turretGun", "obj_realplayer", "obj_detectNS1", "obj_detectNS2",
                             "obj_detectEW1", "obj_detectEW2", "obj_weapon_info", "oPause", "obj_no_grab_object",
                             "obj_tiled_import_room"})
        objects += std::string(objects.empty() ? "" : ",") + R"({"type":")" + name + R"(","x":64,"y":64,"width":32,"height":32})";
    TempFolders::put(folders().program("made.json"), R"({"tilewidth":32,"tileheight":32,"width":0,"height":0,
      "layers":[{"type":"objectgroup","objects":[)" + objects + "]}]}");
    ConsoleCapture console;
    tiled_import_vars caller;
    ASSERT_TRUE(scr_load_Tiled_map(caller, "made.json"));
    // These names are passed over silently, unlike unknown ones, which give a line each.
    EXPECT_EQ(console.count(), 0);
    EXPECT_EQ(gm::instance_count(), instances);

    TempFolders::put(folders().program("turret.json"), R"({"tilewidth":32,"tileheight":32,"width":0,"height":0,
      "layers":[{"type":"objectgroup","objects":[{"type":"obj_turretBase","x":400,"y":300,"width":32,"height":32}]}]})");
    ASSERT_TRUE(scr_load_Tiled_map(caller, "turret.json"));
    // The map names only the base. The gun comes from the base itself, and since the import skips
    // obj_turretGun, a map that lists both does not end up with two guns.
    const gm::Instance& base = only(obj_index::obj_turretBase);
    const gm::Instance& gun = only(obj_index::obj_turretGun);
    EXPECT_NE(base.x, 400) << "the turret's origin is not its corner";
    // Shows that the gun is where the base finally stands, after its origin has been added, and
    // not at the corner given in the map.
    EXPECT_EQ(gun.x, base.x);
    EXPECT_EQ(gun.y, base.y);
}

}  // namespace

namespace {

// What the headless tool's --import-tiled run dumps: the placed instances and the import's grid.
TEST_F(TiledImport, TheRunsDumpListsTheInstancesAndTheImportsGrid) {
    copy_map("office_sample.json");
    enter_import_room("office_sample.json");
    // The grid is handed over explicitly, and the dump is parsed back so the checks are on values
    // and not on the layout of the text.
    const nlohmann::json dump = nlohmann::json::parse(floor_dump_json(1, global.ai_grid));
    std::vector<std::string> objects;
    for (const auto& inst : dump["instances"]) objects.push_back(inst["object"]);
    // The order matters: the room's own two instances come first, then the map's objects in the
    // order they were placed. That is why index 3 below is the chair.
    EXPECT_EQ(objects, (std::vector<std::string>{"myglobal", "obj_tiled_import_room", "obj_impassable", "obj_comp_chair",
                                                 "obj_elevator_up"}));
    EXPECT_EQ(dump["instances"][3]["x"], 128);
    EXPECT_EQ(dump["path_blocked"].size(), 120u);
    // Indexed by row and then column, the reverse of the grid calls: [1][2] is cell (2, 1). A
    // blocked cell is written as 1 here, although the grid itself holds -1.
    EXPECT_EQ(dump["path_blocked"][1][2], 1);
    EXPECT_EQ(dump["path_blocked"][1][3], 1);
    EXPECT_EQ(dump["path_blocked"][1][4], 0);
    EXPECT_EQ(dump["block_number"], nlohmann::json::array()) << "no floor here";
}

}  // namespace
