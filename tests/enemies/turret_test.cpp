// Turrets: the arc test and the transitions of the four states, the gun's gradual turn at the
// wrap-around, the fire cadence, the bullet's end, and a gun that loses its body.
#include "enemies/state_script_index.h"
#include "enemies/turret_states.h"
#include "enemy_world.h"
#include "runtime/maths.h"
#include "runtime/platform/draw_state.h"

namespace {

using namespace enemy_fixture;
namespace si = script_index;

// Checks how a turret's body and gun divide the work: the body's state script picks the next state
// from the player's distance, the arc and random rolls, and sets the gun's in_zone, while the gun
// keeps its own angle, countdown and last bullet. The tests put a turret at one fixed spot and the
// player at a chosen distance and direction from it. Some then run a single state script with
// run_state; others run whole steps, where body, gun and bullets act together. Bullets and debug
// drawing are also tested on their own.
constexpr gm::real tx = 320, ty = 240;   // where the turret stands

// Arc ends may pass 360, so an arc across direction 0 stays one rising range, such as 270 to 450.
// The spot is only a label for failure messages.
struct arc_case {
    const char* spot;
    gm::real angle, arc_min, arc_max;
    gm::real player_direction;
    bool inside;
};

class TurretArc : public EnemyWorld, public ::testing::WithParamInterface<arc_case> {
protected:
    // The player at that distance and direction from the turret.
    obj_player& player_at(gm::real distance, gm::real direction) {
        return place_player(tx + gm::lengthdir_x(distance, direction), ty + gm::lengthdir_y(distance, direction));
    }
};

// Every spot the placers use, with the player within sight but out of reach: along the gun's
// starting angle it locks on, straight behind the turret it goes back to scanning.
TEST_P(TurretArc, LockingOnTurnsTowardAPlayerInsideTheArcAndScansOtherwise) {
    const arc_case c = GetParam();
    // 150 lies between the attack range of 100 and the sight of 200, so distance asks for neither
    // attack nor idle and the arc alone decides.
    player_at(150, c.player_direction);
    auto& body = turret(tx, ty, c.angle, c.arc_min, c.arc_max, 200);
    body.state = si::scr_enemy_locking_on;
    run_state(body, si::scr_enemy_locking_on);
    EXPECT_EQ(body.state, c.inside ? si::scr_enemy_locking_on : si::scr_scanning_aimlessly) << c.spot;
    if (c.inside) {
        EXPECT_EQ(body.state_text, "locking on") << c.spot;
    }
    EXPECT_EQ(gun_of(body).in_zone, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TurretArc,
    ::testing::Values(arc_case{"Top Left!", 315, 270, 360, 300, true}, arc_case{"Top Left!", 315, 270, 360, 135, false},
                      arc_case{"Top Right!", 225, 180, 270, 240, true}, arc_case{"Top Right!", 225, 180, 270, 45, false},
                      arc_case{"Bottom Left!", 45, 0, 90, 30, true}, arc_case{"Bottom Left!", 45, 0, 90, 225, false},
                      arc_case{"Bottom Right!", 135, 90, 180, 150, true}, arc_case{"Bottom Right!", 135, 90, 180, 315, false},
                      arc_case{"Top Down!", 270, 180, 360, 300, true}, arc_case{"Top Down!", 270, 180, 360, 90, false},
                      arc_case{"Bottom Up!", 90, 0, 180, 60, true}, arc_case{"Bottom Up!", 90, 0, 180, 270, false},
                      arc_case{"Left To Right!", 360, 270, 450, 10, true}, arc_case{"Left To Right!", 360, 270, 450, 180, false},
                      arc_case{"Right to Left!", 180, 90, 270, 200, true}, arc_case{"Right to Left!", 180, 90, 270, 0, false},
                      // The player at 10 degrees: for 270-360 at 315 new_angle is 370, outside;
                      // for 270-450 at 360 the same 370 lies inside.
                      arc_case{"Top Left!", 315, 270, 360, 10, false}, arc_case{"Left To Right!", 360, 270, 450, 10, true}));

TEST_F(EnemyWorld, LockingOnComputesTheNewAngleNextToTheGun) {
    place_player(tx + gm::lengthdir_x(150, 10), ty + gm::lengthdir_y(150, 10));
    auto& top_left = turret(tx, ty, 315, 270, 360, 200);
    run_state(top_left, si::scr_enemy_locking_on);
    // The new angle is the gun's angle plus the shorter turn to the player: from 315 to direction
    // 10 that is +55, giving 370, not 10. Staying unwrapped lets it be compared with the arc ends
    // directly.
    EXPECT_NEAR(top_left.new_angle.v, 370, 1e-3);
}

struct transition_case {
    int from;
    double distance;   // sight 200, attack 100; the player along the gun's angle (inside)
    double roll;       // unit fraction of every roll
    int to;
    gm::real in_zone;  // after the step, from 1 before it
};

class TurretTransitions : public EnemyWorld, public ::testing::WithParamInterface<transition_case> {};

TEST_P(TurretTransitions, StateAndFiringSwitchAfterOneRun) {
    const transition_case c = GetParam();
    place_player(tx + gm::lengthdir_x(c.distance, 45), ty + gm::lengthdir_y(c.distance, 45));
    auto& body = turret(tx, ty, 45, 0, 90, 200);
    auto& gun = gun_of(body);
    // Firing starts switched on, so an expected 0 proves that the state cleared the flag and not
    // that it was never set.
    gun.in_zone = 1;
    gun.image_angle = 45;
    body.state = c.from;
    script_draws({}, c.roll);
    run_state(body, c.from);
    EXPECT_EQ(body.state, c.to) << gm::script_get_name(c.from) << " at " << c.distance << " roll " << c.roll;
    EXPECT_EQ(gun.in_zone, c.in_zone);
}

// Both ranges include their limit: 200 locks on and 200.5 does not, 100 attacks and 100.5 falls
// back to locking on. That fall back leaves in_zone at 1; a locking on run at 150 is what clears
// it. A high roll beats the distance, so idle at 100 with 0.95 goes to scanning although the
// player is in reach.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurretTransitions,
    ::testing::Values(transition_case{si::scr_enemy_fixed_idle, 200, 0.1, si::scr_enemy_locking_on, 0},
                      transition_case{si::scr_enemy_fixed_idle, 200.5, 0.1, si::scr_enemy_fixed_idle, 0},
                      transition_case{si::scr_enemy_fixed_idle, 100, 0.95, si::scr_scanning_aimlessly, 0},
                      transition_case{si::scr_enemy_fixed_idle, 500, 0.9, si::scr_enemy_fixed_idle, 0},
                      transition_case{si::scr_scanning_aimlessly, 200, 0.1, si::scr_enemy_locking_on, 0},
                      transition_case{si::scr_scanning_aimlessly, 500, 0.1, si::scr_scanning_aimlessly, 0},
                      // The change roll 9800, then the choice's draw of 0.98: scanning again.
                      transition_case{si::scr_scanning_aimlessly, 150, 0.98, si::scr_scanning_aimlessly, 0},
                      transition_case{si::scr_enemy_locking_on, 150, 0, si::scr_enemy_locking_on, 0},
                      transition_case{si::scr_enemy_locking_on, 100, 0, si::scr_enemy_fixed_attack, 1},
                      transition_case{si::scr_enemy_locking_on, 200.5, 0, si::scr_enemy_fixed_idle, 0},
                      transition_case{si::scr_enemy_fixed_attack, 100, 0, si::scr_enemy_fixed_attack, 1},
                      transition_case{si::scr_enemy_fixed_attack, 100.5, 0, si::scr_enemy_locking_on, 1}));

TEST_F(EnemyWorld, ScanningChangeRollReversesTheSweepAndMayRest) {
    place_player(tx + 100, ty);   // within sight: the roll still wins
    auto& body = turret(tx, ty, 45, 0, 90, 200);
    // The order of the draws matters: the first decides whether to change at all, the second picks
    // the state. With the player 100 away, locking on would follow if the distance were looked at
    // first.
    script_draws({0.98, 0.1});   // the change roll 9800, then the choice: idle
    run_state(body, si::scr_scanning_aimlessly);
    EXPECT_EQ(body.state, si::scr_enemy_fixed_idle);
    EXPECT_EQ(gun_of(body).clock_or_counter, 0);
}

TEST_F(EnemyWorld, SweepRunsBetweenTheArcEndsSpendingAStepAtEachToTurn) {
    auto& body = turret(tx, ty, 85, 0, 90, 200);
    auto& gun = gun_of(body);
    script_draws({}, 0);
    std::vector<double> angles;
    for (int i = 0; i < 8; ++i) {
        run_state(body, si::scr_scanning_aimlessly);
        angles.push_back(gun.my_angle.v);
    }
    // From 85 five runs climb to 90, the sixth stays at 90 and only reverses, and the next two
    // come down to 88. The draws of 0 keep the change roll from cutting in, and no player is there
    // to lock on to.
    EXPECT_EQ(angles, (std::vector<double>{86, 87, 88, 89, 90, 90, 89, 88}));
    EXPECT_EQ(body.state_text, "Scanning");
}

TEST_F(EnemyWorld, GradualTurnCrossesThreeSixtyAndStopsWithinOneAndAHalfDegrees) {
    place_player(tx + gm::lengthdir_x(150, 10), ty + gm::lengthdir_y(150, 10));
    auto& body = turret(tx, ty, 350, 270, 450, 200);
    auto& gun = gun_of(body);
    gm::real last = gun.my_angle;
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(scr_gradually_turn(gun.id, obj_index::obj_player, 10, 1), 0);
        EXPECT_GE(gun.my_angle, last);
        last = gun.my_angle;
    }
    // Turning from 350 to direction 10 goes up by 20 degrees through 360 and not down by 340, and
    // the angle is kept unwrapped, near 370.
    EXPECT_GT(gun.my_angle, 360);
    EXPECT_NEAR(gun.my_angle.v, 370, 1.5 + 1e-9);
    // A gun just short of 368.5 is still outside the tolerance and turns once more by 1.6667,
    // ending near 370.17 at most; hence the margin of 1.7.
    EXPECT_LE(gun.my_angle.v, 368.5 + 1.7);
}

struct tolerance_case {
    gm::real gun_angle;
    gm::real expected_after;   // player at 90 degrees; one step of 1/60 s turns 1.6667 degrees
};

class GradualTurnTolerance : public EnemyWorld, public ::testing::WithParamInterface<tolerance_case> {};

TEST_P(GradualTurnTolerance, InsideTheToleranceTheAngleStays) {
    const tolerance_case c = GetParam();
    place_player(tx, ty - 150);
    auto& gun = gun_of(turret(tx, ty, 45, 0, 180, 200));
    gun.my_angle = c.gun_angle;
    scr_gradually_turn(gun.id, obj_index::obj_player, 10, 1);
    EXPECT_NEAR(gun.my_angle.v, c.expected_after.v, 1e-6);
}

// A difference of exactly 1.5 counts as inside. One step lasts 1000000 / 60 microseconds, and
// divided by 10000 that is 1.6667 degrees, so 92 goes to 90.3333 and 80 to 81.6667.
INSTANTIATE_TEST_SUITE_P(Cases, GradualTurnTolerance,
                         ::testing::Values(tolerance_case{91.5, 91.5}, tolerance_case{88.5, 88.5}, tolerance_case{90, 90},
                                           tolerance_case{92, 92 - 1000000.0 / 60 / 10000},
                                           tolerance_case{80, 80 + 1000000.0 / 60 / 10000}));

// The result tells the cases apart: -1 when either instance is gone, 0 when the turn was worked
// out. The first call must come before the player is placed.
TEST_F(EnemyWorld, GradualTurnOfAGoneGunOrTargetChangesNothing) {
    auto& gun = gun_of(turret(tx, ty, 45, 0, 90, 200));
    EXPECT_EQ(scr_gradually_turn(gun.id, obj_index::obj_player, 10, 1), -1);   // no player
    place_player(tx, ty - 100);
    EXPECT_EQ(scr_gradually_turn(gm::noone, obj_index::obj_player, 10, 1), -1);
    EXPECT_EQ(gun.my_angle, 45);
}

// Bullets made while the turret attacks a player inside the arc: each gap is one of the
// chosen delays, give or take the step in which body and gun meet.
TEST_F(EnemyWorld, AttackingTurretFiresOneBulletAfterEachChosenDelay) {
    // God mode keeps the hits from costing the player health during 400 frames of fire.
    myglobal.godmode = 1;
    place_player(tx + gm::lengthdir_x(80, 45), ty + gm::lengthdir_y(80, 45));
    auto& body = turret(tx, ty, 45, 0, 90, 200);
    body.state = si::scr_enemy_fixed_attack;
    std::vector<int> fired_at;
    int last_bullet = gm::noone;
    for (int frame = 1; frame <= 400; ++frame) {
        steps(1);
        const int bullet = gun_of(body).projectile;
        // The gun keeps the id of its latest bullet, so a changed id marks a shot even if the
        // earlier bullet is already gone.
        if (bullet != last_bullet) fired_at.push_back(frame);
        last_bullet = bullet;
    }
    // Even at the longest gap of 41 frames, nine shots fit into 400, the ninth at frame 369.
    ASSERT_GE(fired_at.size(), 8u);
    EXPECT_GE(fired_at[0], 10);
    EXPECT_LE(fired_at[0], 41);
    for (size_t i = 1; i < fired_at.size(); ++i) {
        const int gap = fired_at[i] - fired_at[i - 1];
        EXPECT_TRUE(gap >= 10 && gap <= 41) << "gap " << gap;
    }
    EXPECT_EQ(body.state_text, "Shooting");
}

TEST_F(EnemyWorld, NoBulletOnceFiringIsSwitchedOff) {
    myglobal.godmode = 1;
    auto& player = place_player(tx + gm::lengthdir_x(80, 45), ty + gm::lengthdir_y(80, 45));
    auto& body = turret(tx, ty, 45, 0, 90, 200);
    body.state = si::scr_enemy_fixed_attack;
    steps(60);
    player.x = tx + 400;   // far beyond sight
    steps(3);              // attack -> locking on -> idle, which switches firing off
    // Read only after the way back to idle, since a bullet may still leave during those three
    // steps. The 200 steps that follow are several times the longest delay.
    const int last = gun_of(body).projectile;
    steps(200);
    EXPECT_EQ(gun_of(body).projectile, last);
    EXPECT_EQ(gun_of(body).in_zone, 0);
}

TEST_F(EnemyWorld, NewGunNeverFiresBeforeTheAttackArmsIt) {
    auto& body = turret(tx, ty, 45, 0, 90, 200);
    auto& gun = gun_of(body);
    gun.in_zone = 1;
    steps(100);
    EXPECT_EQ(count(obj_index::obj_projectile), 0);
    // Setting in_zone by hand is not enough: the countdown stays at -1 until the attack state
    // starts it, and without a player no attack comes.
    EXPECT_EQ(gun.step_countdown, -1);
}

struct bullet_case {
    bool godmode;
    gm::real hp_after;
};

class BulletHit : public EnemyWorld, public ::testing::WithParamInterface<bullet_case> {};

TEST_P(BulletHit, TouchingThePlayerHurtsUnlessGodModeShowsUgghAndEnds) {
    const bullet_case c = GetParam();
    myglobal.godmode = c.godmode ? 1 : 0;
    auto& player = place_player(tx + 60, ty);
    auto& bullet = make<obj_projectile>(obj_index::obj_projectile, tx, ty);
    bullet.set_speed(4);
    bullet.set_direction(0);
    const int id = bullet.id;
    // At speed 4 the 60 pixels to the player's position take 15 steps, so 20 leave room for the
    // hit.
    steps(20);
    EXPECT_FALSE(gm::instance_exists(id));
    EXPECT_EQ(player.hp, c.hp_after);
    auto* message = gm::first_of<obj_display_text>(obj_index::obj_display_text);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->disp_string, gm::Value("Uggggh!"));
}

INSTANTIATE_TEST_SUITE_P(Cases, BulletHit, ::testing::Values(bullet_case{false, 9}, bullet_case{true, 10}));

TEST_F(EnemyWorld, BulletFliesThroughWallsAndEndsAtTheRoomEdge) {
    place_player(tx, ty + 200);
    wall_at(15, 7);
    auto& bullet = make<obj_projectile>(obj_index::obj_projectile, tx, ty);
    bullet.set_speed(5);
    bullet.set_direction(0);
    const int id = bullet.id;
    // The tile covers y 224 to 256, so it lies across the bullet's row at 240. After 40 steps the
    // bullet is at 520, past the wall; 40 more would bring it to 720, beyond the room.
    steps(40);   // 200 pixels: through the wall tile at 480..512
    ASSERT_TRUE(gm::instance_exists(id));
    EXPECT_EQ(bullet.x, tx + 200);
    EXPECT_EQ(bullet.direction(), 0);
    steps(40);
    EXPECT_FALSE(gm::instance_exists(id));
}

TEST_F(EnemyWorld, GunWhoseBodyIsRemovedGoesAtItsNextStepAndLeavesThePlaceUnmarked) {
    auto& body = turret(tx, ty, 45, 0, 90, 200);
    assign_id(body.id);
    // The gun's id and the registry key are copied first, because the body is destroyed before
    // they are used.
    const int gun = body.my_turretGun;
    const std::string key = body.my_id;
    gm::instance_destroy(body.id);
    EXPECT_TRUE(gm::instance_exists(gun));
    steps(1);
    EXPECT_FALSE(gm::instance_exists(gun));
    EXPECT_EQ(registry_flag(key), gm::Value("True"));
    // The spot is not used up: a turret placed there again stands.
    EXPECT_TRUE(gm::instance_exists(turret_id(tx, ty, 45, 0, 90, 200)));
}

// Creating the body directly skips the values a placer hands over: both ranges stay 0 and the gun
// rests at 45. The gun's lower depth draws it over its body.
TEST_F(EnemyWorld, TurretWithoutACarrierKeepsTheGunDefaults) {
    const int id = gm::instance_create_depth(tx, ty, 0, obj_index::obj_turretBase);
    auto& body = *gm::find<obj_turretBase>(id);
    EXPECT_EQ(body.sight_range, 0);
    EXPECT_EQ(body.attack_range, 0);
    auto& gun = gun_of(body);
    EXPECT_EQ(gun.my_position_disp, "Error Not Set!");
    EXPECT_EQ(gun.my_angle, 45);
    EXPECT_EQ(gun.increase_speed, 0);
    EXPECT_EQ(body.depth, -9);
    EXPECT_EQ(gun.depth, -10);
    steps(3);
    EXPECT_EQ(gun.image_angle, 45);
}

}  // namespace

namespace {

using namespace enemy_fixture;

TEST_F(EnemyWorld, TurretDebugDrawingLeavesBlackAtFullAlphaAndOnlyWhenSwitchedOn) {
    auto& body = turret(tx, ty, 45, 0, 90, 200);
    // The colour and alpha start different from what the debug drawing leaves behind, so both a
    // change and its absence can be seen.
    gm::draw_set_colour(0xFFFFFF);
    gm::draw_set_alpha(0.5);
    myglobal.debugvisual = 0;
    body.draw_end();
    EXPECT_EQ(gm::draw_get_colour(), 0xFFFFFF);
    EXPECT_EQ(body.x_offset, -20);
    myglobal.debugvisual = 1;
    body.draw_end();
    gun_of(body).draw_end();
    EXPECT_EQ(gm::draw_get_colour(), 0);
    EXPECT_EQ(gm::draw_get_alpha(), 1);
}

}  // namespace
