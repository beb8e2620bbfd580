/*
 * Checks where the aim point lands, first through direct calls to aim_at_pointer and
 * aim_with_stick on a crosshair with no player in the world, then through whole steps with a
 * player placed and input fed in. The step tests set weapon_collected first, because the crosshair
 * appears only after that.
 */
#include "player/obj_crosshair.h"

#include "player_world.h"
#include "runtime/maths.h"

namespace {

using namespace player_fixture;

class Crosshair : public PlayerWorld {
protected:
    obj_crosshair& aim() {
        const int id = gm::instance_create_depth(0, 0, 0, obj_index::obj_crosshair);
        return *gm::find<obj_crosshair>(id);
    }
};

TEST_F(Crosshair, ThePointerPullsTheAimPointHalfwayAndAtMost120PixelsOut) {
    struct pointer_case {
        gm::real mx, my;
        gm::real x, y;
    };
    const pointer_case cases[] = {
        {500, 300, 450, 300},   // 100 px right: 50 px
        {640, 300, 520, 300},   // 240 px right: the limit
        {800, 300, 520, 300},   // 400 px right: stays at 120
        {400, 300, 400, 300},   // on the player
        {400, 60, 400, 180},    // 240 px up
    };
    obj_crosshair& c = aim();
    for (const pointer_case& p : cases) {
        // The player's position is fractional but the expected points are measured from (400,
        // 300), so it is rounded before the pull is worked out: 400 + (500 - 400) / 2 = 450.
        aim_at_pointer(c, 400.4, 300.2, p.mx, p.my);
        EXPECT_NEAR(c.x.value(), p.x.value(), 1e-9);
        EXPECT_NEAR(c.y.value(), p.y.value(), 1e-9);
    }
    // The offset (300, 400) is 500 px long; half of it, 250, is cut to 120, which puts the point
    // at (472, 396).
    aim_at_pointer(c, 400, 300, 700, 700);   // diagonal: on the line, 120 px out
    EXPECT_NEAR(gm::point_distance(400, 300, c.x, c.y).value(), 120, 1e-9);
    EXPECT_NEAR(gm::point_direction(400, 300, c.x, c.y).value(), gm::point_direction(400, 300, 700, 700).value(), 1e-9);
}

TEST_F(Crosshair, TheStickMovesThePointInsideItsBoxEdgesIncluded) {
    struct stick_case {
        const char* name;
        gm::real start_dx;   // the point's offset from the player, horizontally
        gm::real axis;
        gm::real end_dx;
    };
    // Full deflection is worth 12 px a call, so 0.51 gives 6.12, and 115 + 12 = 127 is clamped to
    // 120.
    const stick_case cases[] = {
        {"half deflection does not count", 0, 0.5, 0},
        {"just over half", 0, 0.51, 6.12},
        {"full left", 0, -1, -12},
        {"onto the edge", 108, 1, 120},
        {"from the edge it still moves back", 120, -1, 108},
        {"pushed past the edge is clamped", 115, 1, 120},
        {"far away is pulled in at rest", 200, 0, 120},
    };
    obj_crosshair& c = aim();
    for (const stick_case& s : cases) {
        SCOPED_TRACE(s.name);
        c.x = 400 + s.start_dx;
        c.y = 300;
        c.joy_ASRLEFTRIGHT = s.axis;
        c.joy_ASRUPDOWN = 0;
        aim_with_stick(c, 400, 300);
        EXPECT_NEAR(c.x.value(), (400 + s.end_dx).value(), 1e-9);
        EXPECT_EQ(c.y, 300);
    }
}

TEST_F(Crosshair, CreatedAtThePlayerOnceAWeaponIsHeldAndFollowsTheMouseAfterAMoveKey) {
    obj_player& body = place_player(320.6, 240);
    steps(2);
    EXPECT_FALSE(gm::instance_exists(obj_index::obj_crosshair));
    myglobal.weapon_collected = 1;
    gm::step_frame();
    auto* c = gm::first_of<obj_crosshair>(obj_index::obj_crosshair);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->x, 321);
    EXPECT_EQ(gm::instance_number(obj_index::obj_crosshair), 1);

    gm::feed_mouse_move(420.6, 240);
    press_once(68);   // a WASD key switches aiming to the mouse
    gm::step_frame();
    // The one held step of D added 3 to 320.6. Aiming from 324 to 421 gives 372.5, where unrounded
    // positions would give 372.1.
    EXPECT_EQ(body.x, 323.6);
    EXPECT_EQ(c->x, 324 + (421 - 324) / 2.0);   // halfway between the rounded points
}

TEST_F(Crosshair, ARightStickOnAVirtualPadMovesTheAimPoint) {
    place_player(320, 240);
    myglobal.weapon_collected = 1;
    gm::feed_pad_connect(0, true);
    gm::step_frame();
    auto* c = gm::first_of<obj_crosshair>(obj_index::obj_crosshair);
    ASSERT_NE(c, nullptr);
    gm::feed_pad_axis(0, gm::gp_axisrh, 1);
    gm::feed_pad_axis(0, gm::gp_axisrv, -1);
    steps(3);
    EXPECT_EQ(c->x, 320 + 36);
    EXPECT_EQ(c->y, 240 - 36);
    // By now 23 steps of 12 px would make 276. Each axis stops at 120 on its own, so the box's
    // corner can be reached although it lies about 170 px from the player.
    steps(20);
    EXPECT_EQ(c->x, 440);
    EXPECT_EQ(c->y, 120);
}

}  // namespace
