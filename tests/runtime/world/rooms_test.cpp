/*
 * Checks when a change of room, a restart or the end of the game takes effect, and what goes with
 * the room that is left. The requests only mark what is wanted; the tests then run one frame and
 * look at the room, the instances and the shared log. Rooms are defined before game_begin, which
 * enters room 0. Layers and tilemaps are tested for their bounds as well as for vanishing with
 * their room.
 */
#include "runtime/world/world_fixture.h"

using namespace fixture;

TEST_F(WorldTest, RoomChangeRequestedTwiceHappensOnceAtTheEndOfTheStep) {
    int entered_b = 0, entered_c = 0;
    gm::room_define(0, {.name = "room_a"});
    gm::room_define(1, {.name = "room_b", .creation_code = [&] { ++entered_b; }});
    gm::room_define(2, {.name = "room_c", .creation_code = [&] { ++entered_c; }});
    gm::game_begin();
    int keeper = gm::instance_create_depth(0, 0, 0, obj_keeper);
    int plain = gm::instance_create_depth(0, 0, 0, obj_logger);
    gm::room_goto(1);
    // The later request replaces the earlier one, so room 1 is skipped entirely and its creation
    // code does not run.
    gm::room_goto(2);
    EXPECT_EQ(gm::room(), 0);
    log().clear();
    gm::step_frame();
    EXPECT_EQ(gm::room(), 2);
    EXPECT_EQ(entered_b, 0);
    EXPECT_EQ(entered_c, 1);
    // The keeper's object is persistent, so it crosses into the new room; the logger's is not.
    EXPECT_TRUE(gm::instance_exists(keeper));
    EXPECT_FALSE(gm::instance_exists(plain));
    // Room End, then removal without a Destroy event, after the step's drawing.
    EXPECT_EQ(std::vector<std::string>(log().end() - 3, log().end()),
              (std::vector<std::string>{"logger:draw_gui", "logger:room_end", "logger:clean_up"}));
    // A restart enters room 2 a second time, so its creation code counts up to 2.
    gm::room_restart();
    gm::step_frame();
    EXPECT_EQ(entered_c, 2);
}

TEST_F(WorldTest, RoomCreationCodeRunsAfterPlacedInstancesCreateAndBeforeRoomStart) {
    gm::room_define(0, {.name = "room_a"});
    gm::room_define(1, {.name = "room_b", .instances = {{obj_logger, 10, 20}},
                        .creation_code = [] { note("creation code"); }});
    gm::room_instance_add(1, 30, 40, obj_logger);
    gm::game_begin();
    gm::room_goto_next();
    log().clear();
    gm::step_frame();
    // Only the last five lines concern the new room. Taking them needs at least five lines in the
    // log.
    std::vector<std::string> tail(log().end() - 5, log().end());
    EXPECT_EQ(tail, (std::vector<std::string>{"logger:create", "logger:create", "creation code",
                                              "logger:room_start", "logger:room_start"}));
    EXPECT_EQ(gm::first_of(obj_logger)->x, 10);
    // Placed instances get their ids in the order they were added to the room, so the second
    // logger has the id after the first.
    EXPECT_EQ(gm::instance_find(obj_logger, 1), gm::first_instance_id + 1);
}

TEST_F(WorldTest, LayersAndTilemapsGoWithTheirRoom) {
    gm::room_define(0, {.name = "room_a"});
    gm::room_define(1, {.name = "room_b"});
    gm::game_begin();
    int layer = gm::layer_create(0, "roomTileLayer");
    int tm = gm::layer_tilemap_create(layer, 0, 0, 2, 4, 3);
    EXPECT_EQ(gm::layer_get_id("roomTileLayer"), layer);
    EXPECT_TRUE(gm::tilemap_set(tm, 7, 3, 2));
    // The map is 4 wide, so columns run from 0 to 3 and a write to column 4 is refused.
    EXPECT_FALSE(gm::tilemap_set(tm, 7, 4, 2));
    EXPECT_EQ(gm::tilemap_get(tm, 3, 2), 7);
    EXPECT_EQ(gm::tilemap_get(tm, 0, 0), 0);
    // Outside the map the answer is -1, which tells it apart from an empty cell's 0. A tilemap
    // that is gone gives -1 too.
    EXPECT_EQ(gm::tilemap_get(tm, -1, 0), -1);
    EXPECT_EQ(gm::tilemap_get_width(tm), 4);
    gm::room_goto(1);
    gm::step_frame();
    EXPECT_FALSE(gm::layer_exists(layer));
    EXPECT_EQ(gm::tilemap_get(tm, 3, 2), -1);
    EXPECT_EQ(gm::layer_count(), 0);
}

// A block of tiles lands as tile-by-tile writes would; the part over the edge is dropped.
TEST_F(WorldTest, TileBlocksWriteLikeSingleTiles) {
    const int layer = gm::layer_create(0, "blocks");
    const int tm = gm::layer_tilemap_create(layer, 0, 0, 2, 4, 3);
    const int tiles[] = {1, 2, 3, 4, 5, 6};   // 3 wide, 2 high
    // Starting at column 2 of the last row, only 1 and 2 fit: 3 falls off the right edge and 4, 5,
    // 6 below the map.
    gm::tilemap_set_cells(tm, 2, 2, 3, 2, tiles);
    // Starting one column to the left of the map drops the 1 and puts 2 and 3 in columns 0 and 1.
    gm::tilemap_set_cells(tm, -1, 0, 3, 1, tiles);
    const int expected[3][4] = {{2, 3, 0, 0}, {0, 0, 0, 0}, {0, 0, 1, 2}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(gm::tilemap_get(tm, x, y), expected[y][x]) << x << "," << y;
    gm::tilemap_set_cells(tm + 100, 0, 0, 3, 2, tiles);   // no such tilemap: nothing happens
}

TEST_F(WorldTest, GameEndIsHonouredAtTheEndOfTheStep) {
    gm::room_define(0, {.name = "room_a"});
    gm::game_begin();
    gm::instance_create_depth(0, 0, 0, obj_logger);
    gm::game_end();
    // The request alone does not end the game; the running step is still completed.
    EXPECT_FALSE(gm::game_has_ended());
    gm::step_frame();
    EXPECT_TRUE(gm::game_has_ended());
    EXPECT_EQ(gm::instance_count(), 0);
}
