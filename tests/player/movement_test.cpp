#include "player/move.h"

#include "player/control_schemes.h"
#include "player_world.h"
#include "runtime/maths.h"

namespace {

using namespace player_fixture;
constexpr int vk_w = 87, vk_a = 65, vk_s = 83, vk_d = 68, vk_c = 67;

class Movement : public PlayerWorld {};

// A mover whose box is the player's: 20 by 20 around its position.
TEST_F(Movement, MoveCreepsFlushToAGridWallAndZeroesTheBlockedAxis) {
    struct wall_case {
        const char* name;
        gm::real step;           // horizontal step toward the wall at x 256
        gm::real start_x;
        gm::real end_x;
        gm::real hspd_after;
    };
    const wall_case cases[] = {
        {"two pixels away, step 3", 3, 244, 246, 0},
        {"flush already", 3, 246, 246, 0},
        {"far away, free", 3, 200, 203, 3},
        {"a big step stops flush", 40, 220, 246, 0},
    };
    for (const wall_case& c : cases) {
        SCOPED_TRACE(c.name);
        wall_at_tile(8, 5);
        obj_player& body = place_player(c.start_x, 176);
        body.image_index = 2;
        move(body, body, c.step, 0);
        EXPECT_EQ(body.x, c.end_x);
        EXPECT_EQ(body.hspd, c.hspd_after);
        if (c.hspd_after == 0) {
            EXPECT_EQ(body.image_index, 0);
        }
        gm::instance_destroy(obj_index::obj_player);
        myglobal.player_already_active = 0;
    }
}

TEST_F(Movement, MoveApproachesAnImpassableOnePixelPerCallAndNeverEntersIt) {
    gm::instance_create_depth(256, 160, 0, obj_index::obj_impassable);   // covers x 256..287
    obj_player& body = place_player(241, 176);                          // right edge 250: 5 px gap
    std::vector<double> xs;
    for (int i = 0; i < 8; ++i) {
        move(body, body, 9, 0);
        xs.push_back(body.x.value());
        EXPECT_FALSE(body.place_meeting(body.x, body.y, obj_index::obj_impassable));
    }
    EXPECT_EQ(xs, (std::vector<double>{242, 243, 244, 245, 246, 246, 246, 246}));
    EXPECT_EQ(body.hspd, 0);
}

TEST_F(Movement, MoveDoesTheHorizontalAxisBeforeTheVerticalOne) {
    wall_at_tile(6, 6);   // the tile diagonally below-right of the player's corner
    obj_player& body = place_player(180, 180);
    move(body, body, 6, 6);
    // Right first (still clear of tile 6,6 vertically), then down is blocked by it.
    EXPECT_EQ(body.x, 186);
    EXPECT_LT(body.bbox_bottom(), 192);
    EXPECT_EQ(body.vspd, 0);
}

TEST_F(Movement, HeldDMovesThreePixelsAStepAndStopsFlushAtAWall) {
    wall_at_tile(8, 5);
    obj_player& body = place_player(160, 176);
    hold(vk_d);
    std::vector<double> xs;
    for (int i = 0; i < 35; ++i) {
        gm::step_frame();
        xs.push_back(body.x.value());
    }
    EXPECT_EQ(xs[0], 163);
    EXPECT_EQ(xs[1], 166);
    EXPECT_EQ(body.bbox_right() + 1, 256);   // flush with the wall's first pixel
    EXPECT_EQ(myglobal.player_angle, 0);
    EXPECT_EQ(myglobal.usingkeyboard, 1);
    EXPECT_EQ(myglobal.usingjoystick, 0);
}

TEST_F(Movement, TheEightFacingsAndTheirMoves) {
    struct facing_case {
        std::vector<int> keys;
        gm::real angle, dx, dy;
    };
    const facing_case cases[] = {
        {{vk_w}, 90, 0, -3},           {{vk_s}, 270, 0, 3},          {{vk_a}, 180, -3, 0},
        {{vk_d}, 0, 3, 0},             {{vk_w, vk_d}, 45, 3, -3},    {{vk_s, vk_d}, 320, 3, 3},
        {{vk_s, vk_a}, 235, -3, 3},    {{vk_w, vk_a}, 135, -3, -3},  {{vk_w, vk_a, vk_d}, 135, -3, -3},
    };
    obj_player& body = place_player(320, 240);
    for (const facing_case& c : cases) {
        SCOPED_TRACE(c.angle.value());
        const gm::real x0 = body.x, y0 = body.y;
        for (int vk : c.keys) hold(vk);
        gm::step_frame();
        for (int vk : c.keys) let_go(vk);
        gm::step_frame();
        EXPECT_EQ(myglobal.player_angle, c.angle);
        EXPECT_EQ(body.x - x0, c.dx);
        EXPECT_EQ(body.y - y0, c.dy);
    }
}

TEST_F(Movement, NoKeyboardMoveWhilePlayerCannotMove) {
    obj_player& body = place_player(320, 240);
    myglobal.playercanmove = 0;
    hold(vk_d);
    steps(3);
    EXPECT_EQ(body.x, 320);
}

TEST_F(Movement, PlayerSpeedIsSetFromCreate) {
    myglobal.walking_quick = 3;
    obj_player& body = place_player(320, 240);
    EXPECT_EQ(body.playerspeed, 9);
}

TEST_F(Movement, CSwitchesToTheMouseSchemeOnTheNextStepAndWWalksTowardThePointer) {
    obj_player& body = place_player(320, 240);
    gm::feed_mouse_move(520, 240);   // 200 px to the right of the player
    press_once(vk_c);
    EXPECT_EQ(myglobal.move_script, control_scheme::input_move_w_key);
    EXPECT_EQ(myglobal.move_script_text, "W Move / Mouse Direct");
    hold(vk_w);
    gm::step_frame();
    EXPECT_EQ(body.x, 324);   // 4 px a step toward the pointer, by the built-in motion
    gm::step_frame();
    EXPECT_EQ(body.x, 328);
    EXPECT_EQ(body.y, 240);
    EXPECT_EQ(myglobal.player_angle, 0);   // the avatar faces the pointer

    // Back to WASD: the player stops where it is.
    let_go(vk_w);
    press_once(vk_c);
    EXPECT_EQ(myglobal.move_script, control_scheme::input_move_keyboard);
    EXPECT_EQ(body.speed(), 0);
    const gm::real x = body.x;
    steps(3);
    EXPECT_EQ(body.x, x);
}

// W held toward a wall 64 px to the right: the player walks up to it and stays out of it.
void walk_toward_wall(obj_player& body) {
    myglobal.move_script = control_scheme::input_move_w_key;
    gm::feed_mouse_move(600, 240);
    gm::feed_key_down(vk_w);
    for (int i = 0; i < 40; ++i) gm::step_frame();
    EXPECT_LT(body.bbox_right(), 384);
    EXPECT_GT(body.x, 340);
}

TEST_F(Movement, TheMouseSchemeStopsFlushAtGridWalls) {
    for (int row = 6; row <= 8; ++row) wall_at_tile(12, row);
    obj_player& body = place_player(320, 240);
    walk_toward_wall(body);
    EXPECT_EQ(body.bbox_right() + 1, 384);   // touching the wall's first pixel, as move leaves it
}

TEST_F(Movement, TheMouseSchemeSlidesFlushAlongAWallItWalksInto) {
    for (int column = 8; column <= 12; ++column) wall_at_tile(column, 10);
    obj_player& body = place_player(320, 240);
    myglobal.move_script = control_scheme::input_move_w_key;
    gm::feed_mouse_move(420, 400);   // down and to the right, into the wall below
    gm::feed_key_down(vk_w);
    for (int i = 0; i < 30; ++i) gm::step_frame();
    // Within a pixel of the wall's top row: it creeps by whole pixels from a fractional y.
    EXPECT_LT(body.bbox_bottom(), 320);
    EXPECT_GE(body.bbox_bottom() + 1, 320);
    EXPECT_GT(body.x, 340);                   // and still sliding right along it
}

TEST_F(Movement, TheMouseSchemeStopsAtImpassables) {
    for (int row = 6; row <= 8; ++row) gm::instance_create_depth(384, row * 32, 0, obj_index::obj_impassable);
    walk_toward_wall(place_player(320, 240));
}

TEST_F(Movement, IFlipsTheInventoryStripOnlyBetweenZeroAndOne) {
    place_player(320, 240);
    constexpr int vk_i = 73;
    press_once(vk_i);
    EXPECT_EQ(myglobal.show_inventory, 1);
    press_once(vk_i);
    EXPECT_EQ(myglobal.show_inventory, 0);
    myglobal.show_inventory = 5;
    press_once(vk_i);
    EXPECT_EQ(myglobal.show_inventory, 5);
}

}  // namespace

namespace {

// The self-contained WASD mover that nothing calls, run on the player as a caller would: ten
// pixels a step per axis, opposite keys cancelling, the depth set from y, the sprite flipped
// to face a horizontal move. The player's own scheme is held still meanwhile.
TEST_F(Movement, TheBasicWasdMoverStepsTenPixelsSetsDepthAndFlipsTheSprite) {
    struct wasd_case {
        std::vector<int> keys;
        gm::real dx, dy, xscale_after;   // xscale starts at 0.5 so an unchanged one shows
    };
    const wasd_case cases[] = {
        {{vk_d}, 10, 0, 1},          {{vk_a}, -10, 0, -1},       {{vk_w}, 0, -10, 0.5},
        {{vk_s}, 0, 10, 0.5},        {{vk_w, vk_d}, 10, -10, 1}, {{vk_a, vk_d}, 0, 0, 0.5},
        {{vk_w, vk_s}, 0, 0, 0.5},   {{}, 0, 0, 0.5},
    };
    obj_player& body = place_player(320, 240);
    myglobal.playercanmove = 0;
    for (const wasd_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx.value() << "," << c.dy.value());
        for (int vk : c.keys) hold(vk);
        gm::step_frame();
        const gm::real x0 = body.x, y0 = body.y;
        body.image_xscale = 0.5;
        input_move_basic_wasd_delme(body);
        EXPECT_EQ(body.x - x0, c.dx);
        EXPECT_EQ(body.y - y0, c.dy);
        EXPECT_EQ(body.depth, -body.y);
        EXPECT_EQ(body.image_xscale, c.xscale_after);
        for (int vk : c.keys) let_go(vk);
        gm::step_frame();
    }
}

TEST_F(Movement, TheBasicWasdMoverStopsFlushAtAGridWall) {
    wall_at_tile(8, 5);
    obj_player& body = place_player(240, 176);   // right edge 249, the wall from 256
    myglobal.playercanmove = 0;
    hold(vk_d);
    gm::step_frame();
    input_move_basic_wasd_delme(body);
    EXPECT_EQ(body.bbox_right() + 1, 256);
    EXPECT_EQ(body.hspd, 0);
}

}  // namespace
