// Camera panning with the arrow keys, and the path walker's routes to the mouse.
#include <gtest/gtest.h>

#include "devtools_world.h"
#include "player/obj_player.h"
#include "player/obj_realplayer.h"
#include "runtime/mp_grid.h"
#include "runtime/path.h"
#include "runtime/rooms.h"

namespace {

// Holds arrow keys over a view put at a known place and reads the camera back. Keys are fed as
// input events and take effect through the steps that follow, so each hold ends with a release and
// one more step before the next begins.
class Panning : public DevtoolsWorld {
protected:
    // The avatar zooms the camera on the same Up and Down keys; these tests watch the pan alone.
    void SetUp() override {
        DevtoolsWorld::SetUp();
        gm::instance_destroy(obj_index::obj_realplayer);
    }
    static int cam() { return gm::view_get_camera(0); }
    // The last step runs with the keys up, so that a following hold starts from released keys. It
    // must not pan: one held step moves the view by 10, not 20.
    static void hold_for(std::initializer_list<int> keys, int steps) {
        for (int vk : keys) gm::feed_key_down(vk);
        step(steps);
        for (int vk : keys) gm::feed_key_up(vk);
        step();
    }
};

TEST_F(Panning, EachArrowMovesTheViewTenPixelsUntilItsBound) {
    // The lower bound in the cases below depends on this height.
    ASSERT_EQ(gm::room_height(), 3840);
    struct pan_case {
        int key;
        gm::real x, y;            // the view's start
        gm::real after1x, after1y;   // after one held step
        gm::real after3x, after3y;   // after three
    };
    // The bound is tested before the move, so the view may end up to one step past it.
    const pan_case cases[] = {
        {gm::vk_down, 100, 3260, 100, 3270, 100, 3270},
        {gm::vk_up, 100, 4, 100, -6, 100, -6},
        {gm::vk_up, 100, 0, 100, 0, 100, 0},
        {gm::vk_right, 3840 - 1024, 50, 3840 - 1024, 50, 3840 - 1024, 50},
        {gm::vk_left, 25, 50, 15, 50, -5, 50},
    };
    for (const pan_case& c : cases) {
        plain_view(c.x, c.y);
        gm::feed_key_down(c.key);
        step();
        EXPECT_EQ(gm::camera_get_view_x(cam()).v, c.after1x.v) << c.key;
        EXPECT_EQ(gm::camera_get_view_y(cam()).v, c.after1y.v) << c.key;
        // Two more steps make three with the key held, all without a release between them.
        step(2);
        gm::feed_key_up(c.key);
        step();
        EXPECT_EQ(gm::camera_get_view_x(cam()).v, c.after3x.v) << c.key;
        EXPECT_EQ(gm::camera_get_view_y(cam()).v, c.after3y.v) << c.key;
    }
}

TEST_F(Panning, RightAndDownTogetherMoveBothWays) {
    plain_view(200, 300);
    hold_for({gm::vk_right, gm::vk_down}, 1);
    EXPECT_EQ(gm::camera_get_view_x(cam()), 210);
    EXPECT_EQ(gm::camera_get_view_y(cam()), 310);
}

TEST_F(Panning, TheWholeLevelViewDoesNotMove) {
    press(113);   // F2: the follow view again
    press(113);   // F2: the whole level
    // F2 toggles between two views, so this makes sure the presses ended on the whole level before
    // the arrows are tried.
    ASSERT_EQ(gm::camera_get_view_width(cam()), 3840);
    hold_for({gm::vk_right, gm::vk_down}, 3);
    hold_for({gm::vk_left, gm::vk_up}, 3);
    EXPECT_EQ(gm::camera_get_view_x(cam()), 0);
    EXPECT_EQ(gm::camera_get_view_y(cam()), 0);
}

// Sends the player and its double walking to the pointer. Tests centre the view on the player,
// pick a goal with free_goal, put the pointer there and then hold the buttons; afterwards they
// compare positions, path handles and the number of paths alive.
class PathWalker : public DevtoolsWorld {
protected:
    static obj_player* player() { return gm::first_of<obj_player>(obj_index::obj_player); }
    static obj_realplayer_debug* double_() { return gm::first_of<obj_realplayer_debug>(obj_index::obj_realplayer_debug); }
    // A free cell of the floor's grid some cells away from the player, reachable from it.
    static bool free_goal(gm::real& gx, gm::real& gy) {
        const int grid = myglobal.playinglevel_grid;
        // A scratch path that mp_grid_path needs to write its route to. It is deleted before
        // returning, whatever was found, so the path counts in the tests are not disturbed.
        const int path = gm::path_add();
        const int ph = player()->x.to_int() / 32, pv = player()->y.to_int() / 32;
        bool found = false;
        // Searches the player's own row from six cells away down to two, right before left at each
        // distance. The far cells come first to give the longest walk.
        for (int dh = 6; dh >= 2 && !found; --dh)
            for (int sign : {1, -1}) {
                const int h = ph + sign * dh;
                if (gm::mp_grid_get_cell(grid, h, pv) != 0) continue;
                // A cell can be free and still be cut off by walls, so a route must exist too;
                // diagonal moves are allowed.
                if (!gm::mp_grid_path(grid, path, player()->x, player()->y, h * 32 + 16, pv * 32 + 16, true)) continue;
                // The goal is the cell's centre: column 21 gives 21 * 32 + 16 = 688. When nothing
                // is found gx and gy are left unset, which is why callers assert the result first.
                gx = h * 32 + 16;
                gy = pv * 32 + 16;
                found = true;
                break;
            }
        gm::path_delete(path);
        return found;
    }
    static void hold_right_with(std::initializer_list<int> keys, int steps) {
        for (int vk : keys) gm::feed_key_down(vk);
        gm::feed_mouse_button(gm::mb_right, true);
        step(steps);
        gm::feed_mouse_button(gm::mb_right, false);
        for (int vk : keys) gm::feed_key_up(vk);
        step();
    }
};

TEST_F(PathWalker, AltRightWalksBothBodiesAndPathsDoNotGrow) {
    ASSERT_NE(player(), nullptr);
    ASSERT_NE(double_(), nullptr);
    EXPECT_EQ(myglobal.debug_visuals, 0) << "the walker's Create switches the debug visuals off";
    plain_view(player()->x - 512, player()->y - 288);
    gm::real gx, gy;
    ASSERT_TRUE(free_goal(gx, gy));
    pointer_at(gx, gy);
    // Taken once free_goal has deleted its scratch path, so the difference is what the walk itself
    // creates.
    const int paths_before = gm::path_count();
    hold_right_with({gm::vk_alt}, 2);
    const int paths_after_one = gm::path_count();
    EXPECT_EQ(paths_after_one, paths_before + 3) << "one path per body and the walker's spare";
    EXPECT_EQ(player()->path_speed, 30) << "ten times a walking speed of 3";
    EXPECT_EQ(double_()->path_speed, 30);
    EXPECT_EQ(myglobal.pathrunning, 1);
    hold_right_with({gm::vk_alt}, 20);
    EXPECT_EQ(gm::path_count(), paths_after_one) << "holding the button makes no new paths";
    // At 30 pixels a step a goal six cells (192 pixels) away takes about seven steps in a straight
    // line, so sixty leave ample room for detours.
    step(60);
    EXPECT_NEAR(player()->x.value(), gx.v, 1);
    EXPECT_NEAR(player()->y.value(), gy.v, 1);
    EXPECT_NEAR(double_()->x.value(), gx.v, 1);
    EXPECT_EQ(myglobal.pathrunning, 0) << "the player's end of path";
}

TEST_F(PathWalker, APointerOnAWallStartsNoPathAndTheOldOneRunsOn) {
    plain_view(player()->x - 512, player()->y - 288);
    gm::real gx, gy;
    ASSERT_TRUE(free_goal(gx, gy));
    pointer_at(gx, gy);
    hold_right_with({gm::vk_alt}, 1);
    // The route's handle and number of points are kept to show later that it was neither replaced
    // nor planned again.
    const int path = player()->path2;
    ASSERT_TRUE(gm::path_exists(path));
    const int points = gm::path_get_number(path);
    // A wall cell in view.
    const int h = (player()->x.to_int() - 400) / 32, v = player()->y.to_int() / 32;
    // Blocks the cell in the grid directly, so the test does not depend on where this floor has
    // its walls.
    gm::mp_grid_add_cell(myglobal.playinglevel_grid, h, v);
    pointer_at(h * 32 + 16, v * 32 + 16);
    hold_right_with({gm::vk_alt}, 3);
    EXPECT_EQ(player()->path2, path);
    EXPECT_EQ(gm::path_get_number(path), points);
    EXPECT_EQ(player()->path_index, path) << "still walking the route it had";
}

TEST_F(PathWalker, AltWithShiftDoesNothingAndShiftLeftMovesOnlyTheDouble) {
    plain_view(player()->x - 512, player()->y - 288);
    gm::real gx, gy;
    ASSERT_TRUE(free_goal(gx, gy));
    pointer_at(gx, gy);
    const gm::real px = player()->x, py = player()->y;
    // Shift held along with Alt cancels the walk: both path handles keep the -1 that means no
    // path.
    hold_right_with({gm::vk_alt, gm::vk_shift}, 3);
    EXPECT_EQ(player()->path2, -1);
    EXPECT_EQ(double_()->path, -1);
    gm::feed_key_down(gm::vk_shift);
    gm::feed_mouse_button(gm::mb_left, true);
    step();
    gm::feed_mouse_button(gm::mb_left, false);
    gm::feed_key_up(gm::vk_shift);
    step();
    // The double jumps to the pointer within the step, with no path to follow, so its position is
    // exact and not merely near.
    EXPECT_EQ(double_()->x, gx);
    EXPECT_EQ(double_()->y, gy);
    EXPECT_EQ(player()->x, px);
    EXPECT_EQ(player()->y, py);
}

TEST_F(PathWalker, AFloorWithoutTheDoubleGetsASimulatedRInEveryStep) {
    constexpr int vk_r = 82;
    gm::instance_destroy(obj_index::obj_realplayer_debug);
    // A press is seen for one step only, so finding it again in each round shows that the walker
    // keeps asking while the double is missing.
    for (int i = 0; i < 3; ++i) {
        step();   // the walker's Step asks for R ...
        step();   // ... which this step sees pressed
        EXPECT_TRUE(gm::keyboard_check_pressed(vk_r)) << i;
    }
}

}  // namespace
