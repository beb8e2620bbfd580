// The physics-driven family on its host in the physics test room: steps toward the target
// through the body's position, the facing, the stall, and the timed choice of the next state.
#include <gtest/gtest.h>

#include "assets/enemy_sprites.h"
#include "enemies/physics_states.h"
#include "enemies/state_script_index.h"
#include "game/floor_objects.h"
#include "runtime/console.h"
#include "runtime/maths.h"
#include "runtime/physics/physics_world.h"
#include "runtime/random.h"
#include "runtime/rooms.h"
#include "runtime/scripts.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace {

namespace si = script_index;

// Runs the state scripts of the physics-driven hosts one call at a time. The fixture builds a
// fresh physics test room; the script tests take its first host, set the target or alarms by hand,
// run a script by its index and read back the body's position or the stored state. No frame passes
// in those tests, so alarms stay where they are set. The last test runs whole frames and leaves
// the hosts to their own timers.
class PhysicsHost : public ::testing::Test {
protected:
    void SetUp() override {
        gm::console_set_capture([](const std::string&) {});
        gm::world().reset();
        myglobal_create(myglobal);
        gm::random_set_deterministic(true);
        assets::register_enemy_sprites();
        define_floor_objects();
        gm::game_begin(add_physics_test_room());
    }
    void TearDown() override {
        // A scripted source may capture locals of the test that set it, as the choice test does,
        // so it is dropped before another test can draw.
        gm::random_set_scripted({});
        gm::world().reset();
        gm::console_set_capture({});
    }
    static obj_physics_enemy& first_host() { return *gm::first_of<obj_physics_enemy>(obj_index::obj_physics_enemy); }
};

TEST_F(PhysicsHost, TestRoomStandsThreeBodiedHosts) {
    EXPECT_EQ(gm::room_get_name(gm::room()), "physics_enemy_test");
    EXPECT_EQ(gm::instance_number(obj_index::obj_physics_enemy), 3);
    EXPECT_EQ(gm::physics_body_count(), 3);
    EXPECT_EQ(first_host().state, si::scr_enemy_stall_state);
}

// The facing is the sign of the horizontal distance to the target: 1 to the right, -1 to the left,
// and 0 straight above or below, where image_xscale ends at 0.
struct step_case {
    int state;
    gm::real tx, ty;   // target, from a host at (256, 200)
    gm::real dx, dy;   // one step of spd 2
    gm::real facing;
};

class StepTowardTarget : public PhysicsHost, public ::testing::WithParamInterface<step_case> {};

TEST_P(StepTowardTarget, OneStepOfSpeedTowardTheTargetFacingItsWay) {
    const step_case c = GetParam();
    obj_physics_enemy& host = first_host();
    host.targetx = c.tx;
    host.targety = c.ty;
    gm::script_execute(c.state, host);
    EXPECT_NEAR(gm::phy_position_x(host).v, 256 + c.dx.v, 1e-4);
    EXPECT_NEAR(gm::phy_position_y(host).v, 200 + c.dy.v, 1e-4);
    EXPECT_EQ(host.image_xscale, c.facing);
}

INSTANTIATE_TEST_SUITE_P(Cases, StepTowardTarget,
                         ::testing::Values(step_case{si::scr_enemy_chase_state, 400, 200, 2, 0, 1},
                                           step_case{si::scr_enemy_wander_state, 100, 200, -2, 0, -1},
                                           step_case{si::scr_good_guy_wander_state, 256, 50, 0, -2, 0},
                                           step_case{si::scr_good_guy_chase_state, 256, 300, 0, 2, 0},
                                           // One pixel away, the step still has length 2: it overshoots.
                                           step_case{si::scr_enemy_chase_state, 257, 200, 2, 0, 1}));

// No frame runs the alarm down here: at 5 the script keeps the stall, at -1 it moves on. The
// friendly script is run, yet the state it stores is the enemy's idle.
TEST_F(PhysicsHost, StallEndsOnceAlarmOneHasRunOut) {
    obj_physics_enemy& host = first_host();
    host.alarm[1] = 5;
    gm::script_execute(si::scr_good_guy_stall_state, host);
    EXPECT_EQ(host.state, si::scr_enemy_stall_state);
    host.alarm[1] = -1;
    gm::script_execute(si::scr_good_guy_stall_state, host);
    EXPECT_EQ(host.state, si::scr_enemy_idle_state);
}

TEST_F(PhysicsHost, ChoiceWaitsForAlarmZeroThenPicksAStateATimerAndATarget) {
    obj_physics_enemy& host = first_host();
    host.alarm[0] = 10;
    const uint64_t before = gm::random_draw_count();
    gm::script_execute(si::scr_enemy_choose_next_state, host);
    // An unchanged draw count shows that waiting leaves the random sequence alone.
    EXPECT_EQ(gm::random_draw_count(), before);
    EXPECT_EQ(host.state, si::scr_enemy_stall_state);

    host.alarm[0] = -1;
    const std::vector<double> units = {0.1, 0.99, 0.5, 0.25};   // wander, 4 seconds, the target
    size_t next = 0;
    // Draws are served in order: 0.99 sets 4 * 60 = 240 steps, 0.5 puts x at 512, 0.25 puts y at
    // 144. The list holds just four values, so a script that draws more often needs a longer one.
    gm::random_set_scripted([&] { return units[next++]; });
    gm::script_execute(si::scr_good_guy_choose_next_state, host);
    EXPECT_EQ(next, 4u);
    EXPECT_EQ(host.state, si::scr_enemy_wander_state);   // the friendly copy stores the enemy's script
    EXPECT_EQ(host.alarm[0], 240);
    EXPECT_EQ(host.targetx, 512);
    EXPECT_EQ(host.targety, 144);
}

TEST_F(PhysicsHost, HostsWanderTheRoomOnTheirTimers) {
    obj_physics_enemy& host = first_host();
    for (int i = 0; i < 400; ++i) gm::step_frame();
    // Either state shows that the stall has ended; which one it is depends on the draws.
    EXPECT_TRUE(host.state == si::scr_enemy_wander_state || host.state == si::scr_enemy_idle_state);
    EXPECT_NEAR(host.x.value(), gm::phy_position_x(host).v, 1e-3);
    EXPECT_EQ(scr_check_for_player(), 0);
}

}  // namespace
