// The older room and path set-up, and the level grid markers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/level_grid_markers.h"
#include "devtools/older_room_setup.h"
#include "runtime/dialogs.h"
#include "runtime/ds_grid.h"
#include "runtime/mp_grid.h"
#include "runtime/path.h"
#include "startup/object_indices.h"
#include "tiled_world.h"

namespace {

// Runs the older set-up code in a room made for the test. The cases start a game in that room, set
// the tile sizes in the global store where needed, call the set-up, then read the grid and path
// handles back from that store.
class OlderRoomSetup : public TiledWorld {
protected:
    // The path test installs a message handler that holds a reference to a local vector, so the
    // handlers are emptied here before anything else can show a message through it.
    void TearDown() override {
        gm::dialogs_set_handlers({});
        TiledWorld::TearDown();
    }
    // The room must be added and defined before the game begins in it. Its size decides the
    // planning grid: 1024 by 576 with 32-pixel tiles gives 32 by 18 cells.
    static void begin_in_room(gm::real width, gm::real height) {
        gm::RoomDef def;
        def.name = "older_room";
        def.width = width;
        def.height = height;
        const int room = gm::room_add();
        gm::room_define(room, std::move(def));
        gm::game_begin(room);
    }
};

TEST_F(OlderRoomSetup, CreateRoomOldMakesAFixedRoomWithItsOwnGrid) {
    begin_in_room(1024, 576);
    // Starts from a speed other than 60, so that the 60 checked below has to come from
    // create_room_old.
    gm::room_speed_set(30);
    create_room_old();
    EXPECT_EQ(global.levelsizewidth, 4608);
    EXPECT_EQ(global.viewwidth, 4608);
    EXPECT_EQ(global.portwidth, 4608);
    EXPECT_EQ(global.objfollowhborder, 32);
    EXPECT_EQ(global.objfollowobjectname, -4);
    // 4608 pixels divided by cells of 32 gives 144 each way. The room the game began in, 1024 by
    // 576, plays no part in it.
    EXPECT_EQ(global.grid_cells_across, 144);
    EXPECT_EQ(global.grid_cells_down, 144);
    EXPECT_EQ(gm::mp_grid_get_hcells(global.playinglevel_grid), 144);
    EXPECT_EQ(gm::mp_grid_get_vcells(global.playinglevel_grid), 144);
    EXPECT_EQ(gm::mp_grid_get_cellwidth(global.playinglevel_grid), 32);
    EXPECT_EQ(gm::room_speed(), 60);
    ASSERT_TRUE(gm::room_exists(global.playinglevel));
    // Counted after the first call, when its grid already exists, so a second call that kept the
    // old grid would show as one more.
    const int grids = gm::mp_grid_count();
    create_room_old();
    EXPECT_EQ(gm::mp_grid_count(), grids) << "the grid it replaces is freed";
    // The two stores each have a playinglevel_grid, and this set-up must not leave both naming the
    // same grid.
    EXPECT_NE(myglobal.playinglevel_grid, global.playinglevel_grid);
}

TEST_F(OlderRoomSetup, TheGridBlocksTheCellsUnderImpassablesAndPlansAroundThem) {
    begin_in_room(1024, 576);
    global.tilewidth = 32;
    global.tileheight = 32;
    // Builds a wall in column 10 (320 / 32) over all 18 rows but row 12, which leaves 17 blocked
    // cells and one gap.
    for (int v = 0; v < 18; ++v)
        if (v != 12) gm::instance_create_depth(320, v * 32, 0, obj_index::obj_impassable);
    setup_mp_grid_delme();
    const int grid = global.ai_grid;
    ASSERT_EQ(gm::mp_grid_get_hcells(grid), 32);
    ASSERT_EQ(gm::mp_grid_get_vcells(grid), 18);
    // A blocked cell reads -1 and a free one 0, so the comparison is what gets added, not the
    // cell's own value.
    int blocked = 0;
    for (int v = 0; v < 18; ++v)
        for (int h = 0; h < 32; ++h) blocked += gm::mp_grid_get_cell(grid, h, v) != 0;
    EXPECT_EQ(blocked, 17);
    EXPECT_EQ(gm::mp_grid_get_cell(grid, 10, 3), -1);
    EXPECT_EQ(gm::mp_grid_get_cell(grid, 10, 12), 0);

    std::vector<std::string> messages;
    gm::DialogHandlers handlers;
    // Collects the messages in place of a dialog, so the test can check both that none came and
    // exactly which one did.
    handlers.show_message = [&](const std::string& t) { messages.push_back(t); };
    gm::dialogs_set_handlers(handlers);
    // Both ends lie in row 3, in columns 3 and 18, on either side of the wall. A straight line is
    // blocked, so the route has to go down to row 12 and gets more than two points.
    const int from = gm::instance_create_depth(100, 100, 0, obj_index::obj_center_of_room);
    const int to = gm::instance_create_depth(600, 100, 0, obj_index::obj_center_of_room);
    EXPECT_EQ(scr_define_path_delme(*gm::world().find(from), *gm::world().find(to)), 1);
    EXPECT_EQ(gm::path_get_kind(global.path), 1);
    EXPECT_EQ(gm::path_get_precision(global.path), 8);
    EXPECT_GT(gm::path_get_number(global.path), 2) << "through the gap";
    EXPECT_TRUE(messages.empty());

    // 330 / 32 falls in column 10, and row 3 of that column is blocked, so planning fails: the
    // result is 0 and one message is shown.
    gm::world().find(to)->x = 330;   // inside the wall
    EXPECT_EQ(scr_define_path_delme(*gm::world().find(from), *gm::world().find(to)), 0);
    EXPECT_EQ(messages, std::vector<std::string>{"No Path!!"});

    const int grids = gm::mp_grid_count(), paths = gm::path_count();
    setup_mp_grid_delme();
    EXPECT_EQ(gm::mp_grid_count(), grids) << "the old grid and path are freed";
    EXPECT_EQ(gm::path_count(), paths);
}

TEST_F(OlderRoomSetup, AnUnusableTileSizeMakesNoGrid) {
    begin_in_room(1024, 576);
    // An unset value, zero, a negative number and a text that spells a valid size. The tile height
    // stays valid, so the width alone is what rules the grid out.
    const gm::Value sizes[] = {gm::Value(), gm::Value(0), gm::Value(-32), gm::Value("32")};
    for (const gm::Value& size : sizes) {
        global.tilewidth = size;
        global.tileheight = 32;
        setup_mp_grid_delme();
        EXPECT_EQ(global.ai_grid, -1);
        EXPECT_EQ(global.path, -1);
    }
}

// Works on a floor described by two grids, one with each block's kind and one with its usable
// flag. The tests fill them through floor_of, run a marker function with its own variables, and
// count the instances it placed.
class GridMarkers : public TiledWorld {
protected:
    void TearDown() override {
        // A grid may already be gone or never have been made, so each handle is checked before it
        // is destroyed.
        for (int grid : {myglobal.screen_room_or_corridor, myglobal.screen_room_useable})
            if (gm::ds_grid_exists(grid)) gm::ds_grid_destroy(grid);
        TiledWorld::TearDown();
    }
    // A floor of across by down blocks with the given kind and usable flag everywhere.
    static void floor_of(int across, int down, int kind, int useable) {
        // Blocks are 384 pixels square, so block (9, 9) starts at 3456, 3456. The new grids
        // overwrite the old handles without freeing them; a test that calls this again must
        // destroy the earlier pair first.
        myglobal.room_sizes = 384;
        myglobal.rooms_across = across;
        myglobal.rooms_down = down;
        myglobal.screen_room_or_corridor = gm::ds_grid_create(across, down);
        myglobal.screen_room_useable = gm::ds_grid_create(across, down);
        gm::ds_grid_clear(myglobal.screen_room_or_corridor, kind);
        gm::ds_grid_clear(myglobal.screen_room_useable, useable);
    }
    static int markers(int obj) { return gm::instance_number(obj); }
};

TEST_F(GridMarkers, EachKindOfBlockGetsItsMarkers) {
    gm::game_begin(setup_tiled_import());
    struct block_case {
        int kind, useable;
        int rooms, corridors, bad;
    };
    // Kind 1 gets a room marker, kind 2 a corridor marker and kind 0 nothing. A bad box is added
    // when the flag disagrees with the kind: {1, 0} is a room not marked usable, {2, 1} a corridor
    // marked usable.
    const block_case cases[] = {
        {1, 1, 1, 0, 0}, {1, 0, 1, 0, 1}, {2, 0, 0, 1, 0}, {2, 1, 0, 1, 1}, {0, 0, 0, 0, 0}, {0, 1, 0, 0, 0},
    };
    for (const block_case& c : cases) {
        // Clears the markers and grids of the case before, since the counts below are totals for
        // the whole room.
        for (int obj : {obj_index::obj_room_debug, obj_index::obj_corridor_debug, obj_index::obj_box_bad}) gm::instance_destroy(obj);
        for (int grid : {myglobal.screen_room_or_corridor, myglobal.screen_room_useable})
            if (gm::ds_grid_exists(grid)) gm::ds_grid_destroy(grid);
        floor_of(1, 1, c.kind, c.useable);
        block_marker_vars self;
        show_rooms_vs_corridors(self);
        EXPECT_EQ(markers(obj_index::obj_room_debug), c.rooms) << c.kind << c.useable;
        EXPECT_EQ(markers(obj_index::obj_corridor_debug), c.corridors) << c.kind << c.useable;
        EXPECT_EQ(markers(obj_index::obj_box_bad), c.bad) << c.kind << c.useable;
    }
}

TEST_F(GridMarkers, AFloorOfUsableRoomsGetsOneRoomMarkerPerBlockAndASecondCallASecondSet) {
    gm::game_begin(setup_tiled_import());
    floor_of(10, 10, 1, 1);
    block_marker_vars self;
    show_rooms_vs_corridors(self);
    EXPECT_EQ(markers(obj_index::obj_room_debug), 100);
    // Counting by the parent object takes in its children, so the 100 room markers appear here as
    // well.
    EXPECT_EQ(markers(obj_index::obj_room_corridor_parent), 100);
    EXPECT_EQ(markers(obj_index::obj_box_bad), 0);
    // Markers are numbered from 0, so 99 is the last of the hundred and stands on the last block,
    // row 9 and column 9.
    const gm::Instance* last = gm::world().find(gm::instance_find(obj_index::obj_room_debug, 99));
    EXPECT_EQ(last->x, 9 * 384);
    EXPECT_EQ(last->y, 9 * 384);
    // The caller's variables serve as the loop counters, and row is left one past the last. The
    // next call starts over from the first block and adds a second hundred without removing the
    // first.
    EXPECT_EQ(self.row, 10);
    show_rooms_vs_corridors(self);
    EXPECT_EQ(markers(obj_index::obj_room_debug), 200);
}

TEST_F(GridMarkers, TheLeftWallWindowStandsOnlyBelowTheTopRowOfColumnZero) {
    gm::game_begin(setup_tiled_import());
    floor_of(10, 10, 1, 1);
    struct window_case {
        gm::real chance, kind, number, row, column;
        bool placed;
    };
    // The first two cases get a window. Each of the other six changes one value of the first case,
    // in turn the row, the column, the number (twice), the chance and the kind, and that alone is
    // enough to prevent it.
    const window_case cases[] = {
        {1, 1, 2, 3, 0, true},  {1, 1, 11, 9, 0, true},  {1, 1, 2, 0, 0, false}, {1, 1, 2, 3, 1, false},
        {1, 1, 0, 3, 0, false}, {1, 1, 4, 3, 0, false}, {0, 1, 2, 3, 0, false}, {1, 2, 2, 3, 0, false},
    };
    for (const window_case& c : cases) {
        gm::instance_destroy(obj_index::obj_windows_EastWest);
        window_marker_vars self;
        self.chance_if_window = c.chance;
        self.room_or_corridor = c.kind;
        self.baseroomnumber = c.number;
        self.row = c.row;
        self.column = c.column;
        show_available_vs_unavailable(self);
        // Checked before the placed test, because the call fills this in whether or not a window
        // follows.
        EXPECT_EQ(self.rooms_down, 10);
        ASSERT_EQ(gm::instance_number(obj_index::obj_windows_EastWest), c.placed ? 1 : 0) << c.number.v << " row " << c.row.v;
        if (!c.placed) continue;
        const gm::Instance* w = gm::first_of(obj_index::obj_windows_EastWest);
        EXPECT_EQ(w->x, 28);
        // Half a block down from the row's top edge: row 3 gives 3 * 384 + 192 = 1344.
        EXPECT_EQ(w->y, c.row * 384 + 192);
        EXPECT_EQ(w->depth, -10);
        EXPECT_EQ(w->image_angle, 90);
        EXPECT_EQ(self.win_s_l, w->id);
    }
}

}  // namespace
