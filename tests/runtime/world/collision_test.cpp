/*
 * Checks what happens when instances meet or move: collision handlers, overlap and distance
 * queries, steering round obstacles, and path following. The handler and path tests define small
 * object types, create instances, and call step_frame() to let the runtime dispatch events and
 * move things. The query tests call the instance directly, without a step. Positions are chosen so
 * that expected edges and distances can be worked out by hand.
 */
#include "runtime/world/world_fixture.h"

using namespace fixture;

// Both targets stand within 4 pixels of the first one's position, yet the step must log a single
// hit, on the target created first, and leave the second alive.
TEST_F(WorldTest, DestroyedTargetIsSkippedLaterInTheSameCollisionPhase) {
    int t1 = gm::instance_create_depth(0, 0, 0, obj_target);
    int t2 = gm::instance_create_depth(4, 0, 0, obj_target);
    gm::instance_create_depth(2, 0, 0, obj_shot);
    gm::step_frame();
    EXPECT_EQ(log(), std::vector<std::string>{"shot hits " + std::to_string(t1)});
    EXPECT_FALSE(gm::instance_exists(t1));
    EXPECT_TRUE(gm::instance_exists(t2));
}

namespace {
struct Toucher : Block {
    std::vector<int> touched;
    void on_wall(gm::Instance& other) { touched.push_back(other.id); }
};
// Ids are stored negated here, so one list shows both the order of the calls and which handler
// made each.
struct ToucherChild : Toucher {
    void on_child(gm::Instance& other) { touched.push_back(-other.id); }
};
}  // namespace

// The wall handler also matches the wall's child, so the parent toucher records w, c. The child
// toucher runs its own handler first and then the inherited one, giving -c, w, c: the same wall
// child is reported twice, once by each handler.
TEST_F(WorldTest, CollisionWithAParentIncludesChildrenAndChildrenInheritHandlers) {
    gm::define_object<Toucher>({.index = 30, .name = "obj_toucher", .sprite = spr_box,
                                .collisions = {gm::on_collision(obj_wall, &Toucher::on_wall)}});
    // The child inherits the wall handler and adds its own for the wall's child.
    gm::define_object<ToucherChild>({.index = 31, .name = "obj_toucher_child", .parent = 30, .sprite = spr_box,
                                     .collisions = {gm::on_collision(obj_wall_child, &ToucherChild::on_child)}});
    int w = gm::instance_create_depth(0, 0, 0, obj_wall);
    int c = gm::instance_create_depth(10, 0, 0, obj_wall_child);
    gm::instance_create_depth(100, 0, 0, obj_wall);   // far away
    auto* t = gm::find<Toucher>(gm::instance_create_depth(5, 5, 0, 30));
    auto* tc = gm::find<ToucherChild>(gm::instance_create_depth(5, 5, 0, 31));
    gm::step_frame();
    EXPECT_EQ(t->touched, (std::vector<int>{w, c}));
    EXPECT_EQ(tc->touched, (std::vector<int>{-c, w, c}));
    gm::step_frame();   // every step of overlap fires
    EXPECT_EQ(t->touched.size(), 4u);
}

TEST_F(WorldTest, QueriesOnRectangularMasks) {
    auto* me = gm::find<Block>(gm::instance_create_depth(0, 0, 0, obj_block));
    int wall = gm::instance_create_depth(64, 0, 0, obj_wall);   // covers 64..95 x 0..31
    int child = gm::instance_create_depth(200, 200, 0, obj_wall_child);
    EXPECT_EQ(me->bbox_left(), 0);
    EXPECT_EQ(me->bbox_right(), 31);
    // At x = 32 the block covers 32..63 and stops just short of the wall at 64; at 33 it covers
    // 33..64 and shares one column with it.
    EXPECT_FALSE(me->place_meeting(32, 0, obj_wall));   // touching edges do not meet
    EXPECT_TRUE(me->place_meeting(33, 0, obj_wall));
    EXPECT_EQ(me->instance_place(40, 0, obj_wall), wall);
    EXPECT_FALSE(me->place_free(40, 0));
    EXPECT_TRUE(me->place_free(0, 100));
    EXPECT_TRUE(gm::position_meeting(95, 31, obj_wall));
    EXPECT_FALSE(gm::position_meeting(96, 31, obj_wall));
    EXPECT_EQ(gm::instance_position(210, 210, obj_wall), child);
    EXPECT_EQ(me->collision_line(0, 16, 300, 16, obj_wall, true, true), wall);
    EXPECT_EQ(me->collision_line(0, 40, 300, 40, obj_wall, true, true), gm::noone);
    // The last argument leaves the calling instance out of the search. With false, the block finds
    // itself.
    EXPECT_EQ(me->collision_circle(16, 16, 10, obj_block, false, true), gm::noone);
    EXPECT_EQ(me->collision_circle(16, 16, 10, obj_block, false, false), me->id);
    EXPECT_EQ(me->collision_circle(50, 16, 15, obj_wall, false, true), wall);
    EXPECT_EQ(me->collision_rectangle(90, 30, 150, 150, gm::all, false, true), wall);
    // Distances are measured from the edge at 32, one past the last covered column 31: 42 - 32 =
    // 10 here, and 64 - 32 = 32 to the wall.
    EXPECT_EQ(me->distance_to_point(42, 0), 10);
    EXPECT_EQ(me->distance_to_object(obj_wall), 32);
    EXPECT_EQ(gm::instance_nearest(0, 0, obj_wall), wall);
    EXPECT_EQ(gm::instance_furthest(0, 0, obj_wall), child);
    me->image_xscale = 3;   // now 0..95
    EXPECT_TRUE(me->place_meeting(0, 0, obj_wall));
}

// A straight run would take 120 / 4 = 30 steps. The limit of 200 leaves room for the detour and
// makes a stuck mover fail the test instead of looping forever. Overlap is checked after each
// step, not just on arrival.
TEST_F(WorldTest, PotentialStepSteersAroundAWall) {
    auto* me = gm::find<Block>(gm::instance_create_depth(0, 0, 0, obj_block));
    gm::instance_create_depth(40, 0, 0, obj_wall);   // straight ahead
    bool reached = false;
    for (int i = 0; i < 200 && !reached; ++i) {
        reached = me->mp_potential_step(120, 0, 4, true);
        EXPECT_FALSE(me->place_meeting(me->x, me->y, obj_wall));
    }
    EXPECT_TRUE(reached) << me->x.value() << "," << me->y.value();
    EXPECT_EQ(me->x, 120);
}

namespace {
struct Walker : Block {
    int ended = 0;
    void path_ended() override { ++ended; }
};
}  // namespace

// An absolute start puts the walker on the first point at once. The path is 10 long, so at speed 4
// it stands at 104, then 108, and the third step is cut short at 110. That step fires the end
// event and clears path_index, so the next one cannot fire it again.
TEST_F(WorldTest, PathFollowingStopsAtTheEndWithItsEvent) {
    gm::define_object<Walker>({.index = 32, .name = "obj_walker", .sprite = spr_box});
    int path = gm::path_add();
    gm::path_add_point(path, 100, 100, 100);
    gm::path_add_point(path, 110, 100, 100);
    auto* w = gm::find<Walker>(gm::instance_create_depth(0, 0, 0, 32));
    w->path_start(path, 4, 0, true);
    EXPECT_EQ(w->x, 100);
    gm::step_frame();
    EXPECT_EQ(w->x, 104);
    gm::step_frame();
    gm::step_frame();
    EXPECT_EQ(w->x, 110);
    EXPECT_EQ(w->ended, 1);
    EXPECT_EQ(w->path_index, -1);
    gm::step_frame();
    EXPECT_EQ(w->ended, 1);
}

TEST_F(WorldTest, APointsSpeedFactorScalesTheStepWhereTheWalkerIs) {
    gm::define_object<Walker>({.index = 32, .name = "obj_walker", .sprite = spr_box});
    int path = gm::path_add();
    gm::path_add_point(path, 100, 100, 50);
    gm::path_add_point(path, 200, 100, 50);
    auto* w = gm::find<Walker>(gm::instance_create_depth(0, 0, 0, 32));
    w->path_start(path, 4, 0, true);
    gm::step_frame();
    EXPECT_EQ(w->x, 102);   // half of 4 at a factor of 50
    gm::path_delete(path);
}

// A planner that finds no route leaves its path empty; starting it must not send the walker
// to the room's corner, on the spot or in the steps after, and it ends the path it was on.
TEST_F(WorldTest, StartingAPathWithNoPointsMovesNothingAndEndsAtOnce) {
    gm::define_object<Walker>({.index = 32, .name = "obj_walker", .sprite = spr_box});
    const int route = gm::path_add();
    gm::path_add_point(route, 100, 100, 100);
    gm::path_add_point(route, 200, 100, 100);
    const int empty = gm::path_add();
    for (const bool absolute : {true, false}) {
        SCOPED_TRACE(absolute ? "absolute" : "relative");
        auto* w = gm::find<Walker>(gm::instance_create_depth(50, 60, 0, 32));
        w->path_start(route, 4, 0, true);
        gm::step_frame();
        // The saved position lies partway along the route, after one step of 4, so a jump to the
        // origin or back to the route's start would show.
        const gm::real x = w->x, y = w->y;
        w->path_start(empty, 4, 0, absolute);
        EXPECT_EQ(w->x, x);
        EXPECT_EQ(w->y, y);
        EXPECT_EQ(w->path_index, -1);
        EXPECT_EQ(w->path_speed, 0);
        gm::step_frame();
        gm::step_frame();
        EXPECT_EQ(w->x, x);
        EXPECT_EQ(w->y, y);
        // Replacing a route with an empty path drops it without the end event, so code waiting for
        // path_ended() hears nothing in this case.
        EXPECT_EQ(w->ended, 0);
        gm::instance_destroy(w->id);
    }
    gm::path_delete(route);
    gm::path_delete(empty);
}
