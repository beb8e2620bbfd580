/*
 * Checks cameras and the view slots that show them: values read back as set, the following of a
 * target, and the answers for bad indices. Following is tested by passing a point to
 * camera_follow, one call for each step, and reading the view's corner afterwards. Cameras, view
 * slots and room bounds are shared by the whole process, so the fixture records the cameras a test
 * makes and undoes them, and a test that switches views on switches them off again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/camera.h"

namespace {

// Cameras made here are destroyed at the end; the room bounds go back to none.
class CameraTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (int c : cameras) gm::camera_destroy(c);
        gm::camera_set_room_bounds(0, 0);
        // A camera that a test made but neither listed nor destroyed would make this count too
        // high.
        EXPECT_EQ(gm::camera_count(), before);
    }
    // A 100 by 50 view at (0, 0) with borders 20 and 10.
    int follow_camera(double hspeed = -1, double vspeed = -1) {
        // The last four values are the speeds and the borders; a speed of -1 sets no limit, so the
        // view moves the full distance in one step.
        int c = gm::camera_create_view(0, 0, 100, 50, 0, 100001, hspeed, vspeed, 20, 10);
        cameras.push_back(c);
        return c;
    }
    // Set while the fixture is built, before the test body can make a camera.
    int before = gm::camera_count();
    std::vector<int> cameras;
};

TEST_F(CameraTest, CreateViewAndSettersRoundTrip) {
    // The ten values all differ, so two fields swapped in storing or reading would show.
    int c = gm::camera_create_view(10, 20, 512, 288, 30, 100005, 4, 5, 256, 144);
    cameras.push_back(c);
    EXPECT_TRUE(gm::camera_exists(c));
    EXPECT_EQ(gm::camera_get_view_x(c), 10);
    EXPECT_EQ(gm::camera_get_view_y(c), 20);
    EXPECT_EQ(gm::camera_get_view_width(c), 512);
    EXPECT_EQ(gm::camera_get_view_height(c), 288);
    EXPECT_EQ(gm::camera_get_view_angle(c), 30);
    EXPECT_EQ(gm::camera_get_view_target(c), 100005);
    EXPECT_EQ(gm::camera_get_view_speed_x(c), 4);
    EXPECT_EQ(gm::camera_get_view_speed_y(c), 5);
    EXPECT_EQ(gm::camera_get_view_border_x(c), 256);
    EXPECT_EQ(gm::camera_get_view_border_y(c), 144);

    gm::camera_set_view_pos(c, 1024, 576);
    gm::camera_set_view_size(c, 3840, 3840);
    gm::camera_set_view_angle(c, -2);
    gm::camera_set_view_target(c, -4);
    gm::camera_set_view_speed(c, -1, 7);
    gm::camera_set_view_border(c, 1, 2);
    EXPECT_EQ(gm::camera_get_view_x(c), 1024);
    EXPECT_EQ(gm::camera_get_view_y(c), 576);
    EXPECT_EQ(gm::camera_get_view_width(c), 3840);
    EXPECT_EQ(gm::camera_get_view_height(c), 3840);
    EXPECT_EQ(gm::camera_get_view_angle(c), -2);
    EXPECT_EQ(gm::camera_get_view_target(c), -4);
    EXPECT_EQ(gm::camera_get_view_speed_x(c), -1);
    EXPECT_EQ(gm::camera_get_view_speed_y(c), 7);
    EXPECT_EQ(gm::camera_get_view_border_x(c), 1);
    EXPECT_EQ(gm::camera_get_view_border_y(c), 2);
}

TEST_F(CameraTest, NewCameraHasDefaults) {
    // The size starts at 0 and must be set before the view covers anything, while the speeds start
    // at -1, with no limit.
    int c = gm::camera_create();
    cameras.push_back(c);
    EXPECT_EQ(gm::camera_get_view_x(c), 0);
    EXPECT_EQ(gm::camera_get_view_width(c), 0);
    EXPECT_EQ(gm::camera_get_view_target(c), -4);
    EXPECT_EQ(gm::camera_get_view_speed_x(c), -1);
    EXPECT_EQ(gm::camera_get_view_speed_y(c), -1);
    EXPECT_EQ(gm::camera_get_view_border_x(c), 0);
}

TEST_F(CameraTest, FollowMovesOnlyWhenTheTargetIsInsideTheBorder) {
    struct Case {
        const char* name;
        double tx, ty, x, y;   // target, then the view's corner after one step
    };
    // In a 100 by 50 view at (0, 0) the target can move between x 20 and 80 and y 10 and 40
    // without moving the view. Beyond that the view moves just far enough: x 85 gives 85 - 80 = 5,
    // and y 4 gives 4 - 10 = -6. With no room bounds set, the corner may be negative.
    const Case cases[] = {
        {"well inside", 50, 25, 0, 0},
        {"exactly on the borders", 80, 40, 0, 0},
        {"past the right border", 85, 25, 5, 0},
        {"past the bottom border", 50, 47, 0, 7},
        {"past the left border", 12, 25, -8, 0},
        {"past the top border", 50, 4, 0, -6},
        {"far away, jumps at once", 1000, -500, 920, -510},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new camera for each case, so that the view starts from (0, 0) again.
        int cam = follow_camera();
        gm::camera_follow(cam, c.tx, c.ty);
        EXPECT_EQ(gm::camera_get_view_x(cam), c.x);
        EXPECT_EQ(gm::camera_get_view_y(cam), c.y);
        EXPECT_EQ(gm::camera_get_view_width(cam), 100);   // following never resizes
    }
}

TEST_F(CameraTest, FollowSpeedLimitsEachAxisPerStep) {
    int cam = follow_camera(3, 2);
    // The x axis moves 3 a step and then only the 1 that is left, never past 10; y moves 2, 2 and
    // 1. Each axis arrives in its own time and then stays.
    const double xs[] = {3, 6, 9, 10, 10}, ys[] = {-2, -4, -5, -5, -5};
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE(step);
        gm::camera_follow(cam, 90, 5);   // wants x 10, y -5
        EXPECT_EQ(gm::camera_get_view_x(cam), xs[step]);
        EXPECT_EQ(gm::camera_get_view_y(cam), ys[step]);
    }
    // A speed of 0 holds that axis still.
    gm::camera_set_view_speed(cam, 0, -1);
    // The y axis now has no limit and jumps at once to 500 - (50 - 10) = 460.
    gm::camera_follow(cam, 500, 500);
    EXPECT_EQ(gm::camera_get_view_x(cam), 10);
    EXPECT_EQ(gm::camera_get_view_y(cam), 460);
}

TEST_F(CameraTest, FollowedViewStaysInsideTheRoom) {
    gm::camera_set_room_bounds(300, 200);
    int cam = follow_camera();
    // The borders alone would put the corner at (-15, -5); the room's edge stops it at 0.
    gm::camera_follow(cam, 5, 5);
    EXPECT_EQ(gm::camera_get_view_x(cam), 0);
    EXPECT_EQ(gm::camera_get_view_y(cam), 0);
    // The borders ask for (219, 159), but the last corner that fits is 300 - 100 = 200 and 200 -
    // 50 = 150.
    gm::camera_follow(cam, 299, 199);
    EXPECT_EQ(gm::camera_get_view_x(cam), 200);
    EXPECT_EQ(gm::camera_get_view_y(cam), 150);
    gm::camera_follow(cam, 250, 175);   // inside the borders again: no move
    EXPECT_EQ(gm::camera_get_view_x(cam), 200);
    EXPECT_EQ(gm::camera_get_view_y(cam), 150);
    // A view larger than the room keeps its top-left corner on the room's.
    gm::camera_set_view_size(cam, 400, 300);
    // The room less the view is now -100 on both axes, so the limit at 0 has to win over the one
    // at the far edge.
    gm::camera_follow(cam, 150, 100);
    EXPECT_EQ(gm::camera_get_view_x(cam), 0);
    EXPECT_EQ(gm::camera_get_view_y(cam), 0);
}

TEST_F(CameraTest, ViewSlotsHoldCameraVisibilityAndPort) {
    int cam = follow_camera();
    gm::view_set_enabled(true);
    EXPECT_TRUE(gm::view_enabled());
    gm::view_set_camera(0, cam);
    // One camera may serve several views; both slots are checked again once it is destroyed.
    gm::view_set_camera(3, cam);
    gm::view_set_visible(0, true);
    gm::view_set_port(0, 1, 2, 512, 288);
    EXPECT_EQ(gm::view_get_camera(0), cam);
    EXPECT_TRUE(gm::view_get_visible(0));
    EXPECT_EQ(gm::view_get_xport(0), 1);
    EXPECT_EQ(gm::view_get_yport(0), 2);
    EXPECT_EQ(gm::view_get_wport(0), 512);
    EXPECT_EQ(gm::view_get_hport(0), 288);
    gm::view_set_wport(0, 3840);
    gm::view_set_hport(0, 3000);
    gm::view_set_xport(0, 5);
    gm::view_set_yport(0, 6);
    EXPECT_EQ(gm::view_get_wport(0), 3840);
    EXPECT_EQ(gm::view_get_hport(0), 3000);
    EXPECT_EQ(gm::view_get_xport(0), 5);
    EXPECT_EQ(gm::view_get_yport(0), 6);
    EXPECT_EQ(gm::view_get_surface_id(0), -1);
    gm::view_set_surface_id(0, 2);
    EXPECT_EQ(gm::view_get_surface_id(0), 2);
    gm::view_set_surface_id(0, -1);

    // A camera that does not exist is refused; destroying a camera empties its views.
    gm::view_set_camera(1, 9999);
    EXPECT_EQ(gm::view_get_camera(1), -1);
    // The camera is destroyed by hand below, so it is taken off the list that TearDown goes
    // through.
    cameras.clear();
    gm::camera_destroy(cam);
    EXPECT_FALSE(gm::camera_exists(cam));
    EXPECT_EQ(gm::view_get_camera(0), -1);
    EXPECT_EQ(gm::view_get_camera(3), -1);
    // TearDown resets cameras and room bounds but not views, so these are switched off here for
    // the tests that follow.
    gm::view_set_visible(0, false);
    gm::view_set_enabled(false);
}

TEST_F(CameraTest, BadViewsAndCamerasAnswerSafely) {
    // The slots run from 0 to view_count - 1, so these are the nearest indices outside on either
    // side.
    for (int view : {-1, gm::view_count}) {
        SCOPED_TRACE(view);
        gm::view_set_port(view, 1, 2, 3, 4);
        gm::view_set_visible(view, true);
        EXPECT_EQ(gm::view_get_camera(view), -1);
        EXPECT_FALSE(gm::view_get_visible(view));
        EXPECT_EQ(gm::view_get_wport(view), 0);
    }
    int cam = gm::camera_create();
    gm::camera_destroy(cam);
    // Destroying it again must change nothing; the count in TearDown would show a camera taken off
    // twice.
    gm::camera_destroy(cam);
    gm::camera_follow(cam, 10, 10);
    gm::camera_set_view_pos(cam, 10, 10);
    // Calls on a destroyed camera are ignored, and reading it gives the same values as a new
    // camera: 0 for the position and -4 for the target.
    EXPECT_EQ(gm::camera_get_view_x(cam), 0);
    EXPECT_EQ(gm::camera_get_view_target(cam), -4);
}

}  // namespace
