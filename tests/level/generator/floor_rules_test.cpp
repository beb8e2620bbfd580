// The tables of the edge repairs and thin joins, the acceptance arithmetic of the
// reachability test, and rebuilds of a failing floor.
#include "level/generator/floor_fixture.h"

#include <optional>

#include "level/generator/edge_repairs.h"
#include "level/generator/obj_generate_level.h"
#include "startup/object_indices.h"
#include "level/generator/reachability.h"
#include "level/generator/restart_level.h"
#include "runtime/dialogs.h"
#include "runtime/ds_grid.h"
#include "runtime/number_text.h"

// A block is looked up together with its neighbour, and nullopt means the table leaves the block
// as it is. Block 9 shows why both numbers matter: beside 8 it becomes 12 on the bottom row,
// beside 6 it has no bottom replacement, and on the right side it becomes 4 in both cases.
TEST(EdgeRepairTables, BottomRowAndRightSideReplacements) {
    struct Case { int block, neighbour; std::optional<int> bottom, right; };
    const Case cases[] = {
        {3, 0, 0, std::nullopt},  {5, 0, std::nullopt, 1},  {2, 0, std::nullopt, 0},
        {7, 9, 4, std::nullopt},  {7, 2, std::nullopt, std::nullopt}, {9, 8, 12, 4},
        {9, 6, std::nullopt, 4},  {12, 15, 12, 7}, {13, 11, 7, 13}, {13, 4, 7, 6},
        {1, 11, std::nullopt, std::nullopt}, {1, 14, std::nullopt, 7}, {6, 12, 1, std::nullopt},
        {6, 15, 1, 13}, {14, 0, 9, 10}, {15, 0, 12, 13}, {16, 0, std::nullopt, std::nullopt},
        {10, 0, 4, std::nullopt}, {11, 0, 5, 6}, {8, 0, 2, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(edge_replacement(bottom_row_rules(), c.block, c.neighbour), c.bottom) << c.block << "/" << c.neighbour;
        EXPECT_EQ(edge_replacement(right_side_rules(), c.block, c.neighbour), c.right) << c.block << "/" << c.neighbour;
    }
}

TEST(ThinJoinTables, OnlyTheListedPairsJoin) {
    const ThinJoin* j = find_join(left_to_right_joins(), 4, 8);
    // Stops the test here if the pair is not listed, since the next lines read through the
    // pointer.
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->first_becomes, 9);
    EXPECT_EQ(j->second_becomes, 14);
    EXPECT_EQ(find_join(left_to_right_joins(), 4, 3)->second_becomes, 10);
    EXPECT_EQ(find_join(left_to_right_joins(), 4, 2)->second_becomes, 9);
    EXPECT_EQ(find_join(up_to_down_joins(), 1, 3)->first_becomes, 6);
    // Unlisted pairs give a null pointer, so callers must check before reading. The pair 4, 4 is
    // among them, which the row test below relies on.
    for (int second : {0, 1, 4, 5, 6, 11}) EXPECT_EQ(find_join(left_to_right_joins(), 4, second), nullptr);
    for (int second : {0, 1, 2, 4, 8, 9, 10, 14}) EXPECT_EQ(find_join(up_to_down_joins(), 1, second), nullptr);
}

// 49 of 108 is 45.37 and rounds to 45, which still passes because the limit itself is allowed; 50
// of 108 is 46.30, rounds to 46 and fails. The last case shows that the second argument can reject
// a floor on its own, even with no failed records.
TEST(ReachabilityAcceptance, RoundedShareOfFailedRecords) {
    EXPECT_EQ(failed_record_percentage(49, 108), 45);
    EXPECT_TRUE(floor_accepted(failed_record_percentage(49, 108), 100, 45));
    EXPECT_EQ(failed_record_percentage(50, 108), 46);
    EXPECT_FALSE(floor_accepted(failed_record_percentage(50, 108), 100, 45));
    EXPECT_EQ(failed_record_percentage(91, 200), 46);   // a half goes to the even neighbour
    EXPECT_FALSE(floor_accepted(0, 400, 45));
}

// The opening pair 4, 4 does not join, so column 0 keeps its 4. Each later 4, 2 pair turns into 9,
// 9, which changes four cells.
TEST_F(FloorTest, RowOfThinBlocksJoinsPairByPair) {
    build_first_floor(7);
    myglobal_store& mg = myglobal;
    auto* gen = gm::first_of<obj_generate_level>(obj_index::obj_generate_level);
    const int row[] = {4, 4, 2, 4, 2, 0, 0, 0, 0, 0};
    for (int c = 0; c < 10; ++c) gm::ds_grid_set(mg.screen_block_number, c, 0, row[c]);
    const gm::real records = mg.rooms_in_level;
    join_up_thins_left_to_right(*gen);
    const int expect[] = {4, 9, 9, 9, 9};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(gm::to_real(gm::ds_grid_get(mg.screen_block_number, c, 0)), expect[c]) << c;
    // A lower bound, because joins elsewhere on the built floor may add records too.
    EXPECT_GE(mg.rooms_in_level, records + 4);
}

TEST_F(FloorTest, FailingFloorsRebuildAndTheTenthFailureEndsTheGame) {
    build_first_floor(11);
    std::string box;
    gm::DialogHandlers handlers;
    // Keeps only the latest text, so the check below sees the last message shown.
    handlers.show_message = [&box](const std::string& text) { box = text; };
    gm::dialogs_set_handlers(handlers);
    myglobal_store& mg = myglobal;
    mg.restart_percent = -1;   // no floor can pass
    mg.restarts = 0;
    restart_level();
    EXPECT_EQ(mg.restarts, 10);
    EXPECT_EQ(box, "10 or more restarts, exiting");
    EXPECT_EQ(gm::instance_number(obj_index::obj_generate_level), 1);
    gm::step_frame();
    EXPECT_TRUE(gm::game_has_ended());
    // The handler holds a reference to the local string, so it must be replaced before the string
    // goes out of scope.
    gm::dialogs_set_handlers(gm::DialogHandlers{});
}

// Uses the seed of the failing test but leaves the percentage limit alone. Acceptance must clear
// the earlier count of 3, and the rebuild must not leave a second generator or player behind.
TEST_F(FloorTest, PassingFloorCountsAfreshAndHasOneGenerator) {
    build_first_floor(11);
    myglobal_store& mg = myglobal;
    mg.restarts = 3;
    restart_level();
    EXPECT_EQ(mg.restarts, 0);
    EXPECT_EQ(gm::instance_number(obj_index::obj_generate_level), 1);
    EXPECT_EQ(gm::instance_number(obj_index::obj_player), 1);
    EXPECT_EQ(mg.player_already_active, 1);
}
