/*
 * Drives picking up, carrying and putting down a chair through the shift key, one frame at a time.
 * Holding the key swaps the nearest chair in reach for a carrier object that follows the player's
 * facing, and releasing it swaps the carrier back for a chair. Input takes effect only when a
 * frame is stepped, so each test feeds the key first and then steps. The outcome is read from the
 * numbers of chairs and carriers and from console text.
 */
#include "player/chair_carrying.h"

#include "../runtime/console_capture.h"
#include "player_world.h"

#include <cmath>

namespace {

using namespace player_fixture;

class ChairCarrying : public PlayerWorld {
protected:
    // A chair whose box (24 by 24 from its position) starts gap pixels right of the player's.
    int chair_at_gap(gm::real gap, gm::real y = 230) {
        // With gap 0 the chair starts one pixel past the player's right edge, so the two boxes lie
        // side by side without overlapping.
        return gm::instance_create_depth(player_right + 1 + gap, y, -10, obj_index::obj_comp_chair);
    }
    int chairs() { return gm::instance_number(obj_index::obj_comp_chair); }
    int carriers() { return gm::instance_number(obj_index::obj_no_grab_object); }

    // Must stay above player_right, because members are initialised in the order they are declared
    // and the edge is read from this player.
    obj_player& body = place_player(320, 240);
    gm::real player_right = body.bbox_right();
};

TEST_F(ChairCarrying, OnlyAChairNearerThan20PixelsIsPickedUp) {
    struct reach_case {
        gm::real gap;
        bool taken;
    };
    // 19 and 20 pin the limit down: a gap of exactly 20 is already out of reach.
    for (const reach_case& c : {reach_case{0, true}, reach_case{19, true}, reach_case{20, false}, reach_case{40, false}}) {
        SCOPED_TRACE(c.gap.value());
        const int chair = chair_at_gap(c.gap);
        ConsoleCapture console;
        press_once(gm::vk_shift);
        EXPECT_EQ(body.grabbing, c.taken ? 1 : 0);
        EXPECT_EQ(gm::instance_exists(chair), !c.taken);
        EXPECT_EQ(carriers(), c.taken ? 1 : 0);
        EXPECT_EQ(console.saw(" distance is="), c.taken);
        gm::step_frame();   // the release puts a taken chair down again
        // Clears the chair that was put down or never taken, so the next case has only its own
        // within reach.
        gm::instance_destroy(obj_index::obj_comp_chair);
    }
}

TEST_F(ChairCarrying, TheNearestOfTwoChairsIsTaken) {
    // The farther chair is created first, so taking simply the first one found would fail.
    const int far = chair_at_gap(12);
    const int near = chair_at_gap(4, 250);
    gm::feed_key_down(gm::vk_shift);
    gm::step_frame();
    EXPECT_TRUE(gm::instance_exists(far));
    EXPECT_FALSE(gm::instance_exists(near));
}

TEST_F(ChairCarrying, TheCarriedChairGoesRoundThePlayerAndIsPutDownRounded) {
    chair_at_gap(5);
    gm::feed_key_down(gm::vk_shift);
    gm::step_frame();
    EXPECT_EQ(chairs(), 0);
    myglobal.player_angle = 90;   // the avatar faces up from the next step
    steps(2);
    gm::Instance* held = gm::first_of(obj_index::obj_no_grab_object);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->sprite_index, spr_chair);
    EXPECT_EQ(held->x, 320);
    EXPECT_EQ(held->y, 240 - 32);   // one sprite width ahead
    myglobal.player_angle = 45;
    steps(2);
    gm::feed_key_up(gm::vk_shift);
    gm::step_frame();
    EXPECT_EQ(carriers(), 0);
    ASSERT_EQ(chairs(), 1);
    gm::Instance* chair = gm::first_of(obj_index::obj_comp_chair);
    // At 45 degrees both offsets are about 22.63, so the chair lands at 343, 217. The sine is
    // subtracted because y grows downwards.
    EXPECT_EQ(chair->x, gm::real(std::round(320 + 32 * std::cos(M_PI / 4))));
    EXPECT_EQ(chair->y, gm::real(std::round(240 - 32 * std::sin(M_PI / 4))));
    EXPECT_EQ(chair->depth, -10);
    EXPECT_EQ(myglobal.change_to_this, "obj_comp_chair");
    EXPECT_EQ(body.depth, -10);
}

TEST_F(ChairCarrying, APressWhileCarryingKeepsTheChairAndTheReleasePutsItDown) {
    chair_at_gap(5);
    gm::feed_key_down(gm::vk_shift);
    gm::step_frame();
    // A second press (its release fell into a pause) finds no chair in the level.
    ConsoleCapture console;
    // Called directly, since the key is already down and another press can't be fed without a
    // release.
    chair_grab(body);
    EXPECT_FALSE(console.saw("Nothing Near"));
    gm::feed_key_up(gm::vk_shift);
    gm::step_frame();
    EXPECT_EQ(chairs(), 1);
    EXPECT_EQ(carriers(), 0);
}

TEST_F(ChairCarrying, NoChairInTheLevelSaysNothingNearAndTheReleaseMakesNone) {
    ConsoleCapture console;
    press_once(gm::vk_shift);
    EXPECT_TRUE(console.saw("-4 Nothing Near"));
    gm::step_frame();
    EXPECT_EQ(chairs(), 0);
}

TEST_F(ChairCarrying, ACarrierGoesWithTheFloorsPlayer) {
    chair_at_gap(5);
    gm::feed_key_down(gm::vk_shift);
    gm::step_frame();
    EXPECT_EQ(carriers(), 1);
    // No frame is stepped before the count, so the carrier has to go as part of the player's own
    // destruction.
    body.instance_destroy();
    EXPECT_EQ(carriers(), 0);
}

}  // namespace
