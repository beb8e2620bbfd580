/*
 * Runs display_text in a stepped world and pins how long its message lives, how it moves and when
 * another may join it. The fixture starts a game in one room, so gm::step_frame moves and draws
 * what display_text creates. The flag myglobal.already_displaying ties the tests together: drawing
 * raises it, the message's end lowers it, and while it is up a new request creates nothing.
 */
#include "startup/display_text.h"

#include <gtest/gtest.h>

#include "runtime/platform/colour.h"
#include "runtime/platform/draw_state.h"
#include "startup/object_indices.h"
#include "startup_world.h"

namespace {

class FloatingMessage : public StartupWorld {
protected:
    FloatingMessage() {
        gm::RoomDef room;
        room.name = "rm_messages";
        room.width = 1024;
        room.height = 576;
        gm::room_define(3, room);
        gm::game_begin(3);
    }

    obj_display_text* shown() { return gm::first_of<obj_display_text>(obj_index::obj_display_text); }
    int count() { return gm::instance_number(obj_index::obj_display_text); }
};

// The countdown is not what ends this message: at 0.85 a step, 34 steps only bring 90 down to
// 61.1.
TEST_F(FloatingMessage, LivesThirtyFourStepsRisingTwoPixelsEach) {
    display_text(200, 300, "unlocked", 0, 90);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->disp_string, gm::Value("unlocked"));
    EXPECT_EQ(shown()->duration, 90);
    for (int frame = 1; frame <= 33; ++frame) {
        gm::step_frame();
        ASSERT_EQ(count(), 1) << frame;
        EXPECT_EQ(shown()->y, 300 - 2 * frame);
        EXPECT_EQ(myglobal.already_displaying, 1);
    }
    EXPECT_EQ(shown()->y, 300 - 66);
    EXPECT_EQ(gm::draw_get_colour(), gm::c_white);   // what its drawing leaves
    // Set to 0.5 first, so the 1 read below has to come from the ending step.
    gm::draw_set_alpha(0.5);
    gm::step_frame();
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(myglobal.already_displaying, 0);
    EXPECT_EQ(gm::draw_get_alpha(), 1);   // the ending step gives the alpha back
}

// At 0.85 a step, eleven steps leave 10 - 9.35 = 0.65, and the twelfth takes it to -0.2.
TEST_F(FloatingMessage, ShortDurationEndsAtItsTwelfthStep) {
    display_text(200, 300, "x", 0, 10);
    for (int frame = 1; frame <= 11; ++frame) gm::step_frame();
    EXPECT_EQ(count(), 1);
    gm::step_frame();
    EXPECT_EQ(count(), 0);
}

TEST_F(FloatingMessage, OneAtATimeOnceDrawn) {
    display_text(200, 300, "first", 0, 90);
    gm::step_frame();   // drawn: the latch is up
    display_text(500, 300, "second", 3, 60);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(shown()->disp_string, gm::Value("first"));
    EXPECT_EQ(shown()->duration, 90 - 0.85);
    EXPECT_EQ(shown()->x, 200);
}

// No step runs between the two calls, so nothing is drawn and the latch is still down for the
// second.
TEST_F(FloatingMessage, TwoRequestsBeforeTheDrawBothShow) {
    display_text(100, 300, "key", 0, 60);
    display_text(400, 300, 2.5, 0, 90);
    gm::step_frame();
    EXPECT_EQ(count(), 2);
}

TEST_F(FloatingMessage, EffectOutsideZeroToFourBecomesZero) {
    struct effect_case {
        gm::real given, kept;
    };
    for (const auto& c : {effect_case{-1, 0}, effect_case{5, 0}, effect_case{2.5, 2.5}, effect_case{4, 4}}) {
        display_text(100, 300, "m", c.given, 90);
        obj_display_text* m = shown();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->effect, c.kept) << c.given.value();
        // Destroyed before a step can draw it, so the latch stays down and the next case can
        // create its own message.
        m->instance_destroy();
        gm::step_frame();
    }
}

TEST_F(FloatingMessage, RisingOutOfTheRoomLowersTheLatch) {
    display_text(200, 20, "high", 0, 90);
    // Twenty steps are fewer than the usual 34, so a message gone by then left through the top:
    // from 20 it reaches 0 after ten.
    for (int frame = 0; frame < 20 && count() > 0; ++frame) gm::step_frame();
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(myglobal.already_displaying, 0);
    display_text(200, 300, "next", 0, 90);
    EXPECT_EQ(count(), 1);
}

}  // namespace
