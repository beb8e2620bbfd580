// The walking enemies' and the friendly character's states: who notices the player at which
// distance, the attack and its cool-down, the aimless spell's timing and the compass walks
// with the heading all walkers share.
#include "enemies/state_script_index.h"
#include "enemy_world.h"
#include "runtime/maths.h"

namespace {

using namespace enemy_fixture;
namespace si = script_index;

constexpr gm::real ex = 320, ey = 240;   // where the walker stands

struct distance_case {
    int from;
    double distance;   // to the player, straight to the right
    int to;
};

class SightAndReach : public EnemyWorld, public ::testing::WithParamInterface<distance_case> {};

// Sight range 96, attack range 24; the idle roll is 0, so no walk begins.
TEST_P(SightAndReach, StateAfterOneRunAtThatDistance) {
    const distance_case c = GetParam();
    place_player(ex + c.distance, ey);
    auto& walker = enemy(ex, ey);
    walker.sight_range = 96;
    // The state field is set besides passing the script to run_state, because a script that
    // decides on no change leaves the field as it was, and the rows with equal from and to rely on
    // that.
    walker.state = c.from;
    script_draws({}, 0);
    run_state(walker, c.from);
    EXPECT_EQ(walker.state, c.to) << "from " << gm::script_get_name(c.from) << " at " << c.distance;
}

// The limits depend on the state the walker is already in. An idle walker notices the player up to
// 96, but a chaser gives up only beyond 116, 20 past the sight range, so a player at 100 is still
// chased yet would not be noticed. The attack likewise begins and holds up to 44, 20 past the
// attack range of 24. The half pixel rows (44.5, 96.5, 116.5) pin the first distance outside each
// limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, SightAndReach,
    ::testing::Values(distance_case{si::scr_enemy_idle, 96, si::scr_enemy_chase},
                      distance_case{si::scr_enemy_idle, 96.5, si::scr_enemy_idle},
                      distance_case{si::scr_enemy_idle, 96.000001, si::scr_enemy_chase},   // within 1e-05
                      distance_case{si::scr_enemy_chase, 44, si::scr_enemy_attack},
                      distance_case{si::scr_enemy_chase, 44.5, si::scr_enemy_chase},
                      distance_case{si::scr_enemy_chase, 116, si::scr_enemy_chase},
                      distance_case{si::scr_enemy_chase, 116.5, si::scr_enemy_idle},
                      distance_case{si::scr_enemy_attack, 44, si::scr_enemy_attack},
                      distance_case{si::scr_enemy_attack, 44.5, si::scr_enemy_chase},
                      distance_case{si::scr_walking_aimlessly, 96, si::scr_enemy_chase},
                      distance_case{si::scr_walking_aimlessly, 97, si::scr_walking_aimlessly},
                      distance_case{si::scr_walking_left, 96, si::scr_enemy_chase},
                      distance_case{si::scr_walking_down, 97, si::scr_walking_down},
                      // The friendly character never notices anyone.
                      distance_case{si::scr_good_guy_idle, 10, si::scr_good_guy_idle},
                      distance_case{si::scr_walking_good_guy_aimlessly, 10, si::scr_walking_good_guy_aimlessly},
                      distance_case{si::scr_good_guy_walking_up, 10, si::scr_good_guy_walking_up}));

// At distance 200 a chaser with a clear view would drop to idle, since 200 is beyond 96 + 20. With
// an obstacle between the two the chase goes on instead, so being out of range alone does not end
// it.
TEST_F(EnemyWorld, ChaserBehindABlockerHoldsOnOutOfSight) {
    place_player(ex + 200, ey);
    auto& walker = enemy(ex, ey);
    walker.sight_range = 96;
    walker.state = si::scr_enemy_chase;
    make<gm::Instance>(obj_index::obj_impassable, ex + 8, ey - 16);
    run_state(walker, si::scr_enemy_chase);
    EXPECT_EQ(walker.state, si::scr_enemy_chase);
}

struct roll_case {
    double unit;   // the idle roll as a fraction of 10000
    bool walks;
};

class IdleRoll : public EnemyWorld, public ::testing::WithParamInterface<roll_case> {};

// The roll is decided before sight counts: the player at 50 is near enough to be chased, yet an
// accepted roll sends the walker off on its walk. A rejected roll lets the walker chase, while the
// friendly character just stays idle.
TEST_P(IdleRoll, StrictlyBetween9000And9900StartsAWalkEvenWithThePlayerInSight) {
    const roll_case c = GetParam();
    place_player(ex + 50, ey);
    auto& walker = enemy(ex, ey);
    auto& guy = friendly(ex, ey + 60);
    // These are the opposite of the values a started walk leaves behind (0 and 1), so the last two
    // checks can tell a reset by the idle state from fields nobody touched.
    myglobal.biggerloopwalking = 1;
    myglobal.increasebiggerwalk = 0;
    // One draw for each of the two scripts, in the order they run, so both characters get the same
    // roll.
    script_draws({c.unit, c.unit});
    run_state(walker, si::scr_enemy_idle);
    run_state(guy, si::scr_good_guy_idle);
    EXPECT_EQ(walker.state, c.walks ? si::scr_walking_aimlessly : si::scr_enemy_chase);
    EXPECT_EQ(guy.state, c.walks ? si::scr_walking_good_guy_aimlessly : si::scr_good_guy_idle);
    EXPECT_EQ(myglobal.biggerloopwalking, c.walks ? 0 : 1);
    EXPECT_EQ(myglobal.increasebiggerwalk, c.walks ? 1 : 0);
}

// Both ends are excluded: 0.9 gives exactly 9000 and 0.99 exactly 9900, and neither starts a walk,
// while 0.90001 gives 9000.1 and 0.98999 gives 9899.9, and both do.
INSTANTIATE_TEST_SUITE_P(Cases, IdleRoll,
                         ::testing::Values(roll_case{0.9, false}, roll_case{0.90001, true}, roll_case{0.95, true},
                                           roll_case{0.98999, true}, roll_case{0.99, false}, roll_case{0.1, false}));

// The roll of 9500 would start a walk if a player existed. Without one the script still makes its
// single draw, stores the scaled roll and writes the label, but leaves the state alone.
TEST_F(EnemyWorld, IdleWalkerWithoutAPlayerOnlyRollsAndLabels) {
    auto& walker = enemy(ex, ey);
    walker.state_text = "something";
    script_draws({0.95});
    // Taken after the draws are scripted and right before the run, so the difference counts the
    // draws of this one script run.
    const uint64_t before = gm::random_draw_count();
    run_state(walker, si::scr_enemy_idle);
    EXPECT_EQ(gm::random_draw_count() - before, 1u);
    EXPECT_EQ(walker.state, si::scr_enemy_idle);
    EXPECT_EQ(walker.state_text, "idle");
    EXPECT_EQ(walker.chance_of_walking, 9500);
}

// The hits are the attacks carried out, not the health lost: in god mode they still happen and
// restart the cool-down, but the player's hp stays at 10.
struct cooldown_case {
    bool godmode;
    int steps;
    int hits;
};

class AttackCooldown : public EnemyWorld, public ::testing::WithParamInterface<cooldown_case> {};

TEST_P(AttackCooldown, AHitAtOnceThenEveryThirtySteps) {
    const cooldown_case c = GetParam();
    myglobal.godmode = c.godmode ? 1 : 0;
    auto& player = place_player(ex + 40, ey);
    auto& walker = enemy(ex, ey);
    walker.state = si::scr_enemy_attack;
    // Hits are counted by the cool-down alarm and not by hp, so that they can be seen in god mode
    // too. A hit sets alarm 0 to 30; a step that ends at 30 without having begun there is
    // therefore a new hit.
    int messages = 0;
    for (int i = 0; i < c.steps; ++i) {
        const int before = walker.alarm[0].steps();
        steps(1);
        if (walker.alarm[0].steps() == 30 && before != 30) ++messages;
    }
    EXPECT_EQ(player.hp, c.godmode ? 10 : 10 - c.hits);
    EXPECT_EQ(messages, c.hits);
    EXPECT_EQ(walker.state, si::scr_enemy_attack);
}

// Hits fall on steps 1, 31 and 61, so the count is 1 + (steps - 1) / 30 rounded down: 30 steps
// give 1, 31 give 2 and 61 give 3, which leaves hp at 7 without god mode.
INSTANTIATE_TEST_SUITE_P(Cases, AttackCooldown,
                         ::testing::Values(cooldown_case{false, 1, 1}, cooldown_case{false, 30, 1}, cooldown_case{false, 31, 2},
                                           cooldown_case{false, 61, 3}, cooldown_case{true, 61, 3}));

TEST_F(EnemyWorld, HitShowsUgghAtThePlayer) {
    auto& player = place_player(ex + 40, ey);
    auto& walker = enemy(ex, ey);
    walker.state = si::scr_enemy_attack;
    steps(1);
    auto* message = gm::first_of<obj_display_text>(obj_index::obj_display_text);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->disp_string, gm::Value("Uggggh!"));
    EXPECT_EQ(message->xstart, player.x);
}

TEST_F(EnemyWorld, LeavingReachAndComingBackWhileTheCoolDownRunsGivesNoHit) {
    auto& player = place_player(ex + 40, ey);
    auto& walker = enemy(ex, ey);
    walker.state = si::scr_enemy_attack;
    steps(1);
    ASSERT_EQ(player.hp, 9);
    // 60 is outside the reach of 44, so one run of the attack script falls back to the chase; 40
    // is inside it again. The cool-down must outlive this change of state, or a player could be
    // hit once for each return.
    player.x = ex + 60;
    run_state(walker, si::scr_enemy_attack);
    EXPECT_EQ(walker.state, si::scr_enemy_chase);
    player.x = ex + 40;
    walker.state = si::scr_enemy_attack;
    // Ten steps keep the total well under the 30 of the cool-down, so the hit of the first step
    // must stay the only one.
    steps(10);
    EXPECT_EQ(player.hp, 9);
}

// The player stands straight to the right, which is direction 0. A heading of 3 is still close
// enough to count as facing, 90 is not.
TEST_F(EnemyWorld, CanSeePlayerNeedsAFacingWalkerAndAClearLine) {
    place_player(ex + 40, ey);
    auto& walker = enemy(ex, ey);
    walker.image_angle = 3;
    run_state(walker, si::scr_enemy_attack);
    EXPECT_EQ(myglobal.canseeplayer, 1);
    walker.image_angle = 90;
    run_state(walker, si::scr_enemy_attack);
    EXPECT_EQ(myglobal.canseeplayer, 0);
    // Turned back to face the player first, so that the obstacle on the line is the only thing
    // left that can make the result 0. The id of what was hit is kept in collision_line_value.
    walker.image_angle = 0;
    const int blocker = gm::instance_create_depth(ex + 16, ey - 16, 0, obj_index::obj_impassable);
    run_state(walker, si::scr_enemy_attack);
    EXPECT_EQ(myglobal.canseeplayer, 0);
    EXPECT_EQ(myglobal.collision_line_value, blocker);
}

// A spell from the idle state's 0 and 1, every roll 9500: the first accepted roll needs 50
// counted steps, the second 50 more, so the walk comes with the 102nd step.
TEST_F(EnemyWorld, FirstWalkOfASpellComesWithItsHundredAndSecondStep) {
    auto& walker = enemy(ex, ey);
    myglobal.biggerloopwalking = 0;
    myglobal.increasebiggerwalk = 1;
    // Each step uses up one roll, so the 102 entries last exactly to the step that starts the
    // walk, and the choice of walk is then the 103rd draw. A step that drew more or less often
    // would shift the choice onto the wrong value.
    std::vector<double> rolls(102, 0.95);
    rolls.push_back(0.1);   // the walk choice: the first of five, walking left
    script_draws(rolls);
    walker.state = si::scr_walking_aimlessly;
    int taken = 0;
    // The bound of 500 makes a spell that never ends fail on the count below and not hang the
    // test.
    while (walker.state == si::scr_walking_aimlessly && taken < 500) {
        run_state(walker, walker.state);
        ++taken;
        // Steps 1 to 50 only count, and step 51 has its roll accepted: the counter starts over and
        // the first flag goes to 1. Steps 52 to 101 count again and step 102 starts the walk.
        if (taken == 51) {
            EXPECT_EQ(myglobal.biggerloopwalking, 1);
        }
    }
    EXPECT_EQ(taken, 102);
    EXPECT_EQ(walker.state, si::scr_walking_left);
    EXPECT_EQ(walker.state_text, "thinking");
    EXPECT_EQ(myglobal.increasebiggerwalk, 0);
    EXPECT_EQ(myglobal.biggerloopwalking, 1);
    EXPECT_EQ(myglobal.howmanystepshaveitaken, 0);
}

// The counter is shared in myglobal, so a row can set it directly and see from one run whether the
// roll was accepted: acceptance puts it back to 0, anything else adds one.
struct aimless_roll_case {
    double unit;
    gm::real count_before;
    gm::real count_after;
};

class AimlessRoll : public EnemyWorld, public ::testing::WithParamInterface<aimless_roll_case> {};

TEST_P(AimlessRoll, AcceptedOnlyStrictlyInsideAndAfterFiftyCountedSteps) {
    const aimless_roll_case c = GetParam();
    auto& guy = friendly(ex, ey);
    myglobal.howmanystepshaveitaken = c.count_before;
    script_draws({c.unit});
    run_state(guy, si::scr_walking_good_guy_aimlessly);
    EXPECT_EQ(myglobal.howmanystepshaveitaken, c.count_after);
}

// 9000 and 9900 are rejected even with enough steps counted, so 60 becomes 61. A good roll of 9500
// is taken at a count of 50 but not at 49, where it only moves the counter on to 50.
INSTANTIATE_TEST_SUITE_P(Cases, AimlessRoll,
                         ::testing::Values(aimless_roll_case{0.9, 60, 61}, aimless_roll_case{0.99, 60, 61},
                                           aimless_roll_case{0.95, 60, 0}, aimless_roll_case{0.95, 50, 0},
                                           aimless_roll_case{0.95, 49, 50}, aimless_roll_case{0.5, 70, 71}));

struct walk_case {
    int state;
    const char* label;
    int steps;
    gm::real heading;   // the shared heading after those steps, from 270
    gm::real dx, dy;
};

class CompassWalk : public EnemyWorld, public ::testing::WithParamInterface<walk_case> {};

// Moving and turning are separate: the walker goes its full two pixels in the walk's direction
// from the first step on, while the heading is still on its way. After one step left it has moved
// by -2 but faces 260, not 180.
TEST_P(CompassWalk, WalksTwoPixelsAStepAndTurnsTheSharedHeadingTenDegreesAtATime) {
    const walk_case c = GetParam();
    auto& walker = enemy(ex, ey);
    walker.state = c.state;
    script_draws({}, 0);   // no walk change
    for (int i = 0; i < c.steps; ++i) run_state(walker, c.state);
    EXPECT_EQ(walker.state, c.state);
    EXPECT_EQ(walker.state_text, c.label);
    EXPECT_EQ(walker.spd, 2);
    EXPECT_EQ(myglobal.olddirection, c.heading);
    EXPECT_EQ(walker.image_angle, c.heading);
    EXPECT_EQ(walker.x, ex + c.dx);
    EXPECT_EQ(walker.y, ey + c.dy);
}

// The turn stops at the walk's own direction: going left takes 9 steps from 270 to 180, and at 12
// steps the heading is still 180 although the walker has gone 24 pixels. Up needs 18 steps to
// reach 90, right ends at 360, and down starts out at 270 and has nothing to turn.
INSTANTIATE_TEST_SUITE_P(Cases, CompassWalk,
                         ::testing::Values(walk_case{si::scr_walking_left, "walking left", 1, 260, -2, 0},
                                           walk_case{si::scr_walking_left, "walking left", 9, 180, -18, 0},
                                           walk_case{si::scr_walking_left, "walking left", 12, 180, -24, 0},
                                           walk_case{si::scr_walking_right, "walking right", 9, 360, 18, 0},
                                           walk_case{si::scr_walking_up, "walking up", 18, 90, 0, -36},
                                           walk_case{si::scr_walking_down, "walking down", 5, 270, 0, 10},
                                           walk_case{si::scr_good_guy_walking_left, "walking left", 9, 180, -18, 0},
                                           walk_case{si::scr_good_guy_walking_down, "walking down", 3, 270, 0, 6}));

struct change_case {
    int state;
    gm::real heading_after;          // shared heading once the walk changes
    gm::real global_heading_after;   // the older global one
};

class WalkChange : public EnemyWorld, public ::testing::WithParamInterface<change_case> {};

// One chance in a hundred: the heading jumps to the walk's own direction (the right walk
// writes the older global one instead) and the walk choice picks the next state.
TEST_P(WalkChange, ARollAbove99000PicksTheNextWalk) {
    const change_case c = GetParam();
    auto& walker = enemy(ex, ey);
    // A start of 200 is none of the four walk directions, so a jump to one of them cannot be
    // mistaken for a heading left untouched.
    myglobal.olddirection = 200;
    script_draws({0.99001, 0.5});   // the change roll, then the choice: the third, walking up
    run_state(walker, c.state);
    EXPECT_EQ(myglobal.olddirection, c.heading_after);
    EXPECT_EQ(global.olddirection, c.global_heading_after);
    EXPECT_EQ(walker.state, si::scr_walking_up);
}

// In the right walk's row the shared heading shows only the ordinary turn of ten degrees, 200 to
// 210, because the jump to 0 lands in global.olddirection. The other three leave that one at 270.
INSTANTIATE_TEST_SUITE_P(Cases, WalkChange,
                         ::testing::Values(change_case{si::scr_walking_left, 180, 270}, change_case{si::scr_walking_right, 210, 0},
                                           change_case{si::scr_walking_up, 90, 270}, change_case{si::scr_walking_down, 270, 270}));

// Both conditions hold in the first run, and the walk choice must have the last word over the
// chase. The second run has the same player in sight but a losing roll, so the chase stands.
TEST_F(EnemyWorld, WalkerInSightWhoseChangeRollAlsoWinsTakesTheWalkChoice) {
    place_player(ex + 50, ey);
    auto& walker = enemy(ex, ey);
    walker.sight_range = 96;
    script_draws({0.99999, 0.0});   // change roll, then the choice: walking left
    run_state(walker, si::scr_walking_down);
    EXPECT_EQ(walker.state, si::scr_walking_left);
    script_draws({0.5});
    // The walker's state is already walking left here; run_state runs the script it is given
    // whatever the field says.
    run_state(walker, si::scr_walking_down);
    EXPECT_EQ(walker.state, si::scr_enemy_chase);
}

TEST_F(EnemyWorld, WalkerAgainstAWallStaysPressedToItWithItsStepZeroed) {
    auto& walker = enemy(2 * 32 + 16, ey);   // two tiles from the left wall
    script_draws({}, 0);
    // 40 runs of two pixels would carry a free walker 80 pixels, far more than the distance to the
    // wall, so it must have been stopped on the way.
    for (int i = 0; i < 40; ++i) run_state(walker, si::scr_walking_left);
    EXPECT_EQ(walker.hspd, 0);
    EXPECT_EQ(walker.bbox_left(), 32);
    const gm::real pressed = walker.x;
    run_state(walker, si::scr_walking_left);
    EXPECT_EQ(walker.x, pressed);
}

TEST_F(EnemyWorld, TurningFrom350TowardZeroEndsAt360) {
    auto& walker = enemy(ex, ey);
    myglobal.olddirection = 350;
    script_draws({}, 0);
    // The first run reaches 360 and the other two must hold it there: the heading neither wraps to
    // 0 nor runs on to 370.
    for (int i = 0; i < 3; ++i) run_state(walker, si::scr_walking_right);
    EXPECT_EQ(myglobal.olddirection, 360);
}

TEST_F(EnemyWorld, WalkersShareOneStepCounterAndOneHeading) {
    auto& walker = enemy(ex, ey);
    auto& guy = friendly(ex, ey + 64);
    script_draws({}, 0);
    run_state(walker, si::scr_walking_aimlessly);
    run_state(guy, si::scr_walking_good_guy_aimlessly);
    EXPECT_EQ(myglobal.howmanystepshaveitaken, 2);
    run_state(walker, si::scr_walking_left);    // 270 -> 260
    run_state(guy, si::scr_good_guy_walking_up);   // 260 -> 250, pulled the same way
    EXPECT_EQ(myglobal.olddirection, 250);
    // Each walker copies the shared heading only while its own script runs, so the first keeps 260
    // after the second has turned the heading to 250.
    EXPECT_EQ(walker.image_angle, 260);
    EXPECT_EQ(guy.image_angle, 250);
}

// The two scripts each advance the frame by one; 3 is the last frame, so the second one goes from
// 3 back to 0.
TEST_F(EnemyWorld, AnimationFrameScriptWrapsPastItsLastFrame) {
    auto& walker = enemy(ex, ey);
    walker.image_index = 2;
    run_state(walker, si::scr_increase_animframe);
    EXPECT_EQ(walker.image_index, 3);
    run_state(walker, si::scr_increase_animframe1);
    EXPECT_EQ(walker.image_index, 0);
}

}  // namespace
