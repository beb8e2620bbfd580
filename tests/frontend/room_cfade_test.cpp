/*
 * Tests the coloured fade that covers the title, switches its screen and uncovers it again, and
 * the latch of the menu's hover sound. scr_room_cfade leaves its request in shared myglobal fields
 * and creates a fade instance that works from its own copy. That instance adds 1/steps to its
 * alpha until the cover is full, sets the title's new screen there, then counts down and removes
 * itself.
 */
#include "frontend/title_screens.h"
#include "runtime/platform/draw_state.h"
#include "title_world.h"

TEST_F(TitleWorld, FadeOfWholeStepsSwitchesInItsLastCoverStepAndEndsAfterTwice) {
    for (int steps : {1, 3, 90}) {
        title()->screen_displaying = screen_title;
        scr_room_cfade(*title(), 1, steps, 0, screen_quit);
        int switched = 0;
        // The margin of 5 ends the loop when the switch never comes, so the count check fails and
        // nothing hangs.
        while (title()->screen_displaying == screen_title && switched < steps + 5) {
            step();
            ++switched;
        }
        // 90 additions of 1/90 fall just short of 1 and still count as full cover.
        EXPECT_EQ(switched, steps) << steps;
        // Uncovering takes as many steps as covering: with 3 steps the switch is in step 3, the
        // fade is still there after step 5 and gone after step 6.
        step(steps - 1);
        EXPECT_EQ(fades(), 1) << steps;
        step();
        EXPECT_EQ(fades(), 0) << steps;
    }
}

TEST_F(TitleWorld, FractionalFadeEndsInTheFirstStepPastEachBound) {
    // 2.5 steps: alpha 0.4, 0.8, 1.2 (switch), then 0.8, 0.4, 0.0 (end).
    scr_room_cfade(*title(), 1, 2.5, 0, screen_options);
    step(2);
    EXPECT_EQ(title()->screen_displaying, screen_title);
    step();
    EXPECT_EQ(title()->screen_displaying, screen_options);
    step(2);
    EXPECT_EQ(fades(), 1);
    step();
    EXPECT_EQ(fades(), 0);
}

TEST_F(TitleWorld, FadeLeavesItsRequestInTheStoreAndCopiesIt) {
    int id = scr_room_cfade(*title(), 1, 4, 255, screen_audio);
    EXPECT_EQ(myglobal.new_room, 1);
    EXPECT_EQ(myglobal.steps, 4);
    EXPECT_EQ(myglobal.spd, 0.25);
    EXPECT_EQ(myglobal.colour, 255);
    EXPECT_EQ(myglobal.new_screen, screen_audio);
    eng_room_cfade* fade = gm::find<eng_room_cfade>(id);
    ASSERT_NE(fade, nullptr);
    myglobal.spd = 0.75;   // the player's movement shares the field
    step();
    // One step of 1/4; had the fade read the shared field again, this would be 0.75.
    EXPECT_EQ(fade->alpha, 0.25);
    EXPECT_EQ(fade->colour, 255);
    EXPECT_EQ(gm::draw_get_alpha(), 1);
    EXPECT_EQ(gm::draw_get_colour(), 255);
}

// The second fade starts one step later, so the switches fall on steps 2 and 3 and the ends on
// steps 4 and 5.
TEST_F(TitleWorld, TwoRequestsMakeTwoIndependentFades) {
    scr_room_cfade(*title(), 1, 2, 0, screen_options);
    step();
    scr_room_cfade(*title(), 1, 2, 0, screen_quit);
    EXPECT_EQ(fades(), 2);
    step();
    EXPECT_EQ(title()->screen_displaying, screen_options);
    step();
    EXPECT_EQ(title()->screen_displaying, screen_quit);
    step(2);
    EXPECT_EQ(fades(), 0);
    EXPECT_EQ(titles(), 1);
}

TEST_F(TitleWorld, HoverSoundLatchHoldsOnAnOptionAndAcrossOptions) {
    point_at(title()->title_options1);
    EXPECT_EQ(title()->menu_audio_playing, 1);
    title()->menu_audio_playing = 1;
    point_at(title()->title_options2);   // straight over: no new hover sound
    EXPECT_EQ(title()->menu_audio_playing, 1);
    point_at(1000, 200);
    EXPECT_EQ(title()->menu_audio_playing, 0);
    title()->soundfx_on = 0;
    point_at(title()->title_options1);
    EXPECT_EQ(title()->menu_audio_playing, 0);
}
