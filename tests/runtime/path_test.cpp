/*
 * Checks paths: lists of points with speed factors, reached through integer handles and read at a
 * position from 0 to 1. Most tests build on one L-shaped path whose lengths are whole numbers, so
 * expected places can be worked out by hand. The fixture adds a path before each test and deletes
 * it after, comparing the live count to find leaks. The last test manages its own handles to check
 * reuse and stale numbers.
 */
#include <gtest/gtest.h>

#include "runtime/path.h"

namespace {

// A fresh path, deleted at the end of each test so the live count shows leaks.
class PathTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Counted before the path is added, so that TearDown's delete has to bring the count back
        // to this.
        live_before = gm::path_count();
        path = gm::path_add();
    }
    void TearDown() override {
        gm::path_delete(path);
        EXPECT_EQ(gm::path_count(), live_before);
    }
    // An L: 30 right, then 40 down; 70 long when open.
    void add_corner() {
        gm::path_add_point(path, 10, 20, 100);
        gm::path_add_point(path, 40, 20, 50);
        gm::path_add_point(path, 40, 60, 100);
    }
    int live_before = 0;
    int path = -1;
};

TEST_F(PathTest, StartsEmptyStraightOpen) {
    EXPECT_TRUE(gm::path_exists(path));
    EXPECT_EQ(gm::path_get_number(path), 0);
    EXPECT_EQ(gm::path_get_length(path), 0);
    EXPECT_EQ(gm::path_get_kind(path), 0);
    EXPECT_FALSE(gm::path_get_closed(path));
    EXPECT_EQ(gm::path_get_precision(path), 4);
}

TEST_F(PathTest, PointsKeepTheirOrderAndSpeedFactors) {
    add_corner();
    ASSERT_EQ(gm::path_get_number(path), 3);
    EXPECT_EQ(gm::path_get_point_x(path, 1), 40);
    EXPECT_EQ(gm::path_get_point_y(path, 2), 60);
    EXPECT_EQ(gm::path_get_point_speed(path, 1), 50);
    EXPECT_EQ(gm::path_get_point_x(path, 3), 0);   // no such point
    gm::path_clear_points(path);
    EXPECT_EQ(gm::path_get_number(path), 0);
    EXPECT_EQ(gm::path_get_length(path), 0);
}

TEST_F(PathTest, PositionIsAFractionOfTheLength) {
    add_corner();
    EXPECT_EQ(gm::path_get_length(path), 70);
    struct Case {
        double pos, x, y, speed;
    };
    // Position 15/70 is 15 along the first segment of 30, so x is 25 and the speed is half way
    // from 100 to 50. Position 50/70 is 20 into the second segment of 40, which gives y 40 and
    // speed 75 again.
    const Case cases[] = {
        {0, 10, 20, 100},
        {15.0 / 70, 25, 20, 75},       // half way along the first segment
        {30.0 / 70, 40, 20, 50},       // the corner
        {50.0 / 70, 40, 40, 75},
        {1, 40, 60, 100},
        {-0.5, 10, 20, 100},           // clamped to the ends
        {2, 40, 60, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        EXPECT_EQ(gm::path_get_x(path, c.pos), c.x);
        EXPECT_EQ(gm::path_get_y(path, c.pos), c.y);
        EXPECT_EQ(gm::path_get_speed(path, c.pos), c.speed);
    }
}

TEST_F(PathTest, ClosedPathReturnsToItsFirstPoint) {
    add_corner();
    gm::path_set_closed(path, true);
    EXPECT_EQ(gm::path_get_length(path), 120);   // 30 + 40 + 50 back along the diagonal
    // 95 is 25 past the open length of 70, half way along the closing segment of 50 from (40, 60)
    // to (10, 20), hence (25, 40).
    EXPECT_EQ(gm::path_get_x(path, 95.0 / 120), 25);
    EXPECT_EQ(gm::path_get_y(path, 95.0 / 120), 40);
    EXPECT_EQ(gm::path_get_x(path, 1), 10);
    gm::path_set_closed(path, false);
    EXPECT_EQ(gm::path_get_length(path), 70);
}

TEST_F(PathTest, SmoothKindIsKeptAndWalkedAlongItsPoints) {
    add_corner();
    gm::path_set_kind(path, 1);
    gm::path_set_precision(path, 8);
    EXPECT_EQ(gm::path_get_kind(path), 1);
    EXPECT_EQ(gm::path_get_precision(path), 8);
    // The smooth kind doesn't change the length. Half of 70 is 35, which is 5 below the corner,
    // where x is still 40.
    EXPECT_EQ(gm::path_get_length(path), 70);
    EXPECT_EQ(gm::path_get_x(path, 0.5), 40);
}

TEST_F(PathTest, BadSettingsKeepADefinedValue) {
    // An unknown kind falls back to 0, while precision is clamped to the range 1 to 8.
    gm::path_set_kind(path, 7);
    EXPECT_EQ(gm::path_get_kind(path), 0);
    gm::path_set_precision(path, 20);
    EXPECT_EQ(gm::path_get_precision(path), 8);
    gm::path_set_precision(path, 0);
    EXPECT_EQ(gm::path_get_precision(path), 1);
}

TEST_F(PathTest, SinglePointAndRepeatedPointsStayAtThePoint) {
    gm::path_add_point(path, 5, 6, 100);
    EXPECT_EQ(gm::path_get_length(path), 0);
    // The length is zero here, so a position can't be turned into a distance and the only point
    // answers.
    EXPECT_EQ(gm::path_get_x(path, 0.7), 5);
    // The repeated point makes a segment of zero length, which must not upset the walk: half of
    // the length 10 is 5, so y is 11.
    gm::path_add_point(path, 5, 6, 100);
    gm::path_add_point(path, 5, 16, 100);
    EXPECT_EQ(gm::path_get_length(path), 10);
    EXPECT_EQ(gm::path_get_y(path, 0.5), 11);
}

TEST(PathHandles, FreedNumbersAreReusedAndStaleOnesAnswerSafely) {
    const int before = gm::path_count();
    int a = gm::path_add();
    int b = gm::path_add();
    EXPECT_NE(a, b);
    gm::path_delete(a);
    EXPECT_FALSE(gm::path_exists(a));
    EXPECT_EQ(gm::path_get_number(a), 0);
    EXPECT_EQ(gm::path_get_length(a), 0);
    gm::path_add_point(a, 1, 1, 100);   // ignored, with a console message
    gm::path_delete(a);                 // twice: a message, nothing else
    // Just b is left over the starting count; a second delete that lowered the count again would
    // show here.
    EXPECT_EQ(gm::path_count(), before + 1);
    int c = gm::path_add();
    EXPECT_EQ(c, a);
    // The reused number must not bring back points from the path that had it before.
    EXPECT_EQ(gm::path_get_number(c), 0);
    gm::path_delete(b);
    gm::path_delete(c);
    EXPECT_EQ(gm::path_count(), before);
    EXPECT_FALSE(gm::path_exists(-1));
}

}  // namespace
