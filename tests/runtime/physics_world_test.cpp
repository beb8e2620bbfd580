// Physics-enabled instances on Box2D: a body per instance of a physics object, positions in
// room pixels, the world's step moving instances, and bodies that leave with their instances.
#include <gtest/gtest.h>

#include "runtime/console.h"
#include "runtime/objects.h"
#include "runtime/physics/physics_world.h"
#include "runtime/rooms.h"
#include "runtime/world.h"

namespace {

constexpr int obj_crate = 1, obj_plain = 2;

// Starts a game in a room with no physics world, so each test decides when to create one. Console
// lines are collected in a member, letting tests check that a misuse was reported.
class PhysicsWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before anything else, so that lines printed during the set-up are collected too.
        gm::console_set_capture([this](const std::string& line) { console.push_back(line); });
        gm::world().reset();
        gm::define_object<gm::Instance>({.index = obj_crate, .name = "obj_crate",
                                         .physics = gm::PhysicsFixture{.half_width = 8, .half_height = 8}});
        gm::define_object<gm::Instance>({.index = obj_plain, .name = "obj_plain"});
        gm::room_define(0, {.name = "rm_physics"});
        gm::game_begin(0);
    }
    void TearDown() override {
        // The world is reset while the capture still works. The capture is then removed because it
        // holds this fixture's address, which is gone once the test ends.
        gm::world().reset();
        gm::console_set_capture({});
    }
    std::vector<std::string> console;
};

TEST_F(PhysicsWorld, PhysicsObjectsGetABodyOnlyInARoomWithAWorld) {
    // Created before the physics world: the instance exists and can be found, but it gets no body
    // and a console line is printed.
    const int early = gm::instance_create_depth(10, 10, 0, obj_crate);
    EXPECT_FALSE(gm::physics_body_exists(*gm::world().find(early)));
    EXPECT_FALSE(console.empty());
    gm::physics_world_create(32);
    const int crate = gm::instance_create_depth(100, 50, 0, obj_crate);
    const int plain = gm::instance_create_depth(100, 50, 0, obj_plain);
    EXPECT_TRUE(gm::physics_body_exists(*gm::world().find(crate)));
    EXPECT_FALSE(gm::physics_body_exists(*gm::world().find(plain)));
    // Just the later crate counts. Creating the world did not give the early one a body.
    EXPECT_EQ(gm::physics_body_count(), 1);
    // Box2D keeps positions as single-precision floats in its own units, so the pixels are
    // compared with a tolerance.
    EXPECT_NEAR(gm::phy_position_x(*gm::world().find(crate)).v, 100, 1e-4);
    EXPECT_NEAR(gm::phy_position_y(*gm::world().find(crate)).v, 50, 1e-4);
}

TEST_F(PhysicsWorld, WritingThePositionMovesBodyAndInstanceAndTheStepKeepsThem) {
    gm::physics_world_create(32);
    gm::Instance& crate = *gm::world().find(gm::instance_create_depth(100, 50, 0, obj_crate));
    gm::phy_position_x_set(crate, gm::phy_position_x(crate) + 3);
    gm::phy_position_y_set(crate, gm::phy_position_y(crate) - 2);
    // The instance follows the write at once, before a frame has run.
    EXPECT_NEAR(crate.x.value(), 103, 1e-4);
    EXPECT_NEAR(crate.y.value(), 48, 1e-4);
    gm::step_frame();
    EXPECT_NEAR(crate.x.value(), 103, 1e-3);   // no gravity, no push: it rests where it was put
    EXPECT_NEAR(crate.y.value(), 48, 1e-3);
}

TEST_F(PhysicsWorld, GravityPullsBodiesAndTheirInstancesDown) {
    gm::physics_world_create(32);
    gm::physics_world_gravity(0, 10);
    gm::Instance& crate = *gm::world().find(gm::instance_create_depth(100, 50, 0, obj_crate));
    for (int i = 0; i < 30; ++i) gm::step_frame();
    // A loose bound, more than 10 pixels down after 30 frames, so the test doesn't depend on the
    // exact integration; x shows that the pull is straight down.
    EXPECT_GT(crate.y, 60);
    EXPECT_NEAR(crate.x.value(), 100, 1e-3);
}

TEST_F(PhysicsWorld, BodiesLeaveWithTheirInstancesAndWithTheWorld) {
    gm::physics_world_create(32);
    const int a = gm::instance_create_depth(100, 50, 0, obj_crate);
    gm::instance_create_depth(200, 50, 0, obj_crate);
    ASSERT_EQ(gm::physics_body_count(), 2);
    gm::instance_destroy(a);
    // The body is counted after a whole frame, so the test doesn't settle whether it goes at the
    // destroy or during the frame.
    gm::step_frame();
    EXPECT_EQ(gm::physics_body_count(), 1);
    gm::physics_world_create(32);   // a fresh world for the room
    // Creating a world again drops the old one with its bodies, and the crate still in the room is
    // not given a new one.
    EXPECT_EQ(gm::physics_body_count(), 0);
    gm::instance_create_depth(200, 50, 0, obj_crate);
    gm::world().reset();
    // Resetting the game world ends the physics world as well, which the fixture relies on to keep
    // tests apart.
    EXPECT_FALSE(gm::physics_world_exists());
    EXPECT_EQ(gm::physics_body_count(), 0);
}

TEST_F(PhysicsWorld, WritingThePositionOfAPlainInstanceIsReportedAndChangesNothing) {
    gm::physics_world_create(32);
    gm::Instance& plain = *gm::world().find(gm::instance_create_depth(100, 50, 0, obj_plain));
    // Cleared so that the size checked at the end counts from the write onwards.
    console.clear();
    gm::phy_position_x_set(plain, 5);
    EXPECT_EQ(plain.x, 100);
    // Reading the position of an instance without a body gives its own x and prints nothing: the
    // single line comes from the write.
    EXPECT_EQ(gm::phy_position_x(plain), 100);
    EXPECT_EQ(console.size(), 1u);
}

}  // namespace
