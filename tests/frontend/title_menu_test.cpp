/*
 * Plays the title menu frame by frame with fed mouse, wheel and key input, then checks the screen
 * shown, the hover code, the fades, the switch icons and the settings. A pointer move needs one
 * frame before the hover code follows, and a press then acts on whatever is hovered. Screen
 * changes run through a fade object, so a test either lets the fade finish or stops inside it to
 * see what still responds. Title, fades and icons live in the shared runtime world, which the
 * fixture resets around each test.
 */
#include <optional>
#include <tuple>
#include <string>
#include <vector>

#include "frontend/title_screens.h"
#include "runtime/console_capture.h"
#include "runtime/dialogs.h"
#include "runtime/sprites.h"
#include "assets/sprite_index.h"
#include "runtime/temp_folders.h"
#include "title_world.h"

TEST_F(TitleWorld, BootShowsOneTitleOnItsFirstScreen) {
    EXPECT_EQ(gm::room(), 1);
    // Asserted rather than expected, because the next line dereferences the title.
    ASSERT_EQ(titles(), 1);
    EXPECT_EQ(title()->screen_displaying, screen_title);
    EXPECT_EQ(gm::instance_number(obj_index::obj_spinning_building), 1);
    EXPECT_EQ(gm::instance_number(obj_index::obj_information_icon), 1);
}

TEST_F(TitleWorld, OptionsChangesScreenAtFullCoverAndTheFadeEndsAfterTheSecondHalf) {
    point_at(title()->title_options2);
    EXPECT_EQ(title()->menu_chosing, 2);
    // The press is fed by hand because click() also runs a frame for the release, which would put
    // the frame count below off by one.
    gm::feed_mouse_button(gm::mb_left, true);
    step();   // the press starts the fade, whose first step runs in the same frame
    gm::feed_mouse_button(gm::mb_left, false);
    ASSERT_EQ(fades(), 1);
    // With a room speed of 60, half is 90. The press frame and 88 more make 89, still on the title
    // screen; frame 90 changes the screen. Another 89 frames reach 179 with the fade alive, and
    // frame 180 removes it.
    const int half = static_cast<int>(gm::room_speed().v * 1.5);
    step(half - 2);
    EXPECT_EQ(title()->screen_displaying, screen_title);
    step();
    EXPECT_EQ(title()->screen_displaying, screen_options);
    EXPECT_EQ(titles(), 1);
    EXPECT_EQ(fades(), 1);
    step(half - 1);
    EXPECT_EQ(fades(), 1);
    step();
    EXPECT_EQ(fades(), 0);
    EXPECT_EQ(titles(), 1);
    EXPECT_EQ(title()->screen_displaying, screen_options);
    // The new screen has none of the title screen's decorations.
    EXPECT_EQ(gm::instance_number(obj_index::obj_spinning_building), 0);
}

TEST_F(TitleWorld, SoundEffectsSwitchSilencesAndRestoresTheShownVolume) {
    choose(title()->title_options2);
    choose(title()->options_options2);
    ASSERT_EQ(title()->screen_displaying, screen_audio);
    auto switch_frame = [] {
        // A missing icon gives -1, which matches neither frame 0 (off) nor frame 1 (on), so the
        // comparison fails instead of a null pointer being read.
        gm::Instance* icon = gm::first_of(obj_index::obj_sound_fx_on_off);
        return icon ? icon->image_index : gm::real(-1);
    };
    EXPECT_EQ(switch_frame(), 1);

    point_at(title()->audio_options1);
    click();
    EXPECT_EQ(title()->soundfx_on, 0);
    EXPECT_EQ(title()->sound_fx_volume, 0);
    EXPECT_EQ(switch_frame(), 0);
    // Silenced: the click latch is not set by a press that switches the sound off.
    EXPECT_EQ(title()->click_audio_playing, 0);

    // The pointer has not moved since the first press, so this one hits the same switch and brings
    // back the 100 held before the silence.
    click();
    EXPECT_EQ(title()->soundfx_on, 1);
    EXPECT_EQ(title()->sound_fx_volume, 100);
    EXPECT_EQ(switch_frame(), 1);
    EXPECT_EQ(title()->click_audio_playing, 1);
}

TEST_F(TitleWorld, WheelStepsTheHoveredVolumeWithinZeroAndHundred) {
    choose(title()->title_options2);
    choose(title()->options_options2);
    obj_title& t = *title();
    point_at(t.audio_options2);
    // The volume starts at 100, so the notch up is lost at the limit, and the two notches down
    // then give 98, not 99.
    wheel(1);
    EXPECT_EQ(t.sound_fx_volume, 100);
    wheel(-1);
    wheel(-1);
    EXPECT_EQ(t.sound_fx_volume, 98);
    // Set directly to 1 so that two notches down cross the lower limit: 1 to 0, then 0 again
    // instead of -1.
    t.sound_fx_volume = 1;
    wheel(-1);
    wheel(-1);
    EXPECT_EQ(t.sound_fx_volume, 0);
    EXPECT_EQ(t.music_volume, 100);

    // Each notch changes only the row under the pointer; the music volume stayed at 100 through
    // all the notches above.
    point_at(t.audio_options4);
    wheel(-1);
    EXPECT_EQ(t.music_volume, 99);
    // Over BACK nothing changes.
    point_at(t.audio_options5);
    wheel(-1);
    EXPECT_EQ(t.music_volume, 99);
    EXPECT_EQ(t.sound_fx_volume, 0);
}

TEST_F(TitleWorld, VolumeTurnedWhileSwitchedOffGivesWayToTheSavedOne) {
    choose(title()->title_options2);
    choose(title()->options_options2);
    obj_title& t = *title();
    point_at(t.audio_options1);
    click();
    point_at(t.audio_options2);
    // Switching off set the shown volume to 0, so three notches give 3. Switching on again then
    // replaces that 3 with the saved 100 instead of adding to it.
    wheel(1);
    wheel(1);
    wheel(1);
    EXPECT_EQ(t.sound_fx_volume, 3);
    point_at(t.audio_options1);
    click();
    EXPECT_EQ(t.sound_fx_volume, 100);
}

TEST_F(TitleWorld, QuitThenYesEndsTheGame) {
    choose(title()->title_options3);
    ASSERT_EQ(title()->screen_displaying, screen_quit);
    point_at(title()->quit_options2);
    // Hover codes count the options that can be chosen and do not follow the field numbers:
    // quit_options1 is the question and gives 0, so quit_options2 is code 1.
    EXPECT_EQ(title()->menu_chosing, 1);
    click();
    EXPECT_FALSE(gm::game_has_ended());
    // The press alone does not end the game; that comes later, during these frames. step() stops
    // by itself once the game has ended, so 200 is only an upper limit.
    step(200);
    EXPECT_TRUE(gm::game_has_ended());
}

TEST_F(TitleWorld, QuitThenNoReturnsToTheTitleScreen) {
    choose(title()->title_options3);
    choose(title()->quit_options3);
    EXPECT_EQ(title()->screen_displaying, screen_title);
    EXPECT_FALSE(gm::game_has_ended());
    EXPECT_EQ(gm::instance_number(obj_index::obj_spinning_building), 1);
}

TEST_F(TitleWorld, QuestionOfTheQuitScreenIsNeverHovered) {
    choose(title()->title_options3);
    point_at(title()->quit_options1);
    EXPECT_EQ(title()->menu_chosing, 0);
}

class EscOnEveryScreen : public TitleWorld, public ::testing::WithParamInterface<int> {};

TEST_P(EscOnEveryScreen, EndsTheGameAtOnce) {
    // The screen is written straight into the title, without the menus' fades, and one frame runs
    // on it before the key goes down.
    title()->screen_displaying = GetParam();
    step();
    gm::feed_key_down(gm::vk_escape);
    step();
    EXPECT_TRUE(gm::game_has_ended());
}

INSTANTIATE_TEST_SUITE_P(Screens, EscOnEveryScreen,
                         ::testing::Values(screen_title, screen_options, screen_quit, screen_audio,
                                           screen_video));

TEST_F(TitleWorld, EscEndsTheGameDuringAFade) {
    point_at(title()->title_options2);
    click();
    // Makes sure the key arrives while the fade is still running; otherwise this would repeat the
    // plain case without a fade.
    ASSERT_EQ(fades(), 1);
    gm::feed_key_down(gm::vk_escape);
    step();
    EXPECT_TRUE(gm::game_has_ended());
}

// The level room is the first room added after the fixed ones and the inventory
// demonstration's; a second call of create_room would add another.
const int level_room = 4;

TEST_F(TitleWorld, PlayFadesIntoTheStartRoomWhichEndsTheTitleAndMakesTheLevelOnce) {
    point_at(title()->title_options1);
    EXPECT_EQ(title()->menu_chosing, 1);
    click();
    finish_fades();
    // The title is gone along with its room, so title() must not be dereferenced from here on.
    EXPECT_EQ(titles(), 0);
    EXPECT_EQ(gm::room(), level_room);
    EXPECT_FALSE(gm::room_exists(level_room + 1));
    EXPECT_FALSE(gm::game_has_ended());
}

TEST_F(TitleWorld, PlayPressedTwiceStillMakesOneLevel) {
    point_at(title()->title_options1);
    click();
    click();
    EXPECT_EQ(fades(), 1);
    // The second press follows the first at once; these frames place the third one deeper in the
    // same fade. Neither may start another fade or make another level.
    step(30);
    click();
    EXPECT_EQ(fades(), 1);
    finish_fades();
    EXPECT_EQ(titles(), 0);
    EXPECT_EQ(gm::room(), level_room);
    EXPECT_FALSE(gm::room_exists(level_room + 1));
}

TEST_F(TitleWorld, PressDuringAFadeIsIgnored) {
    point_at(title()->title_options2);
    click();
    // The pointer rests on QUIT at the second press, so a press that got through would lead to the
    // quit screen instead of the options.
    point_at(title()->title_options3);
    click();
    finish_fades();
    EXPECT_EQ(title()->screen_displaying, screen_options);
}

// What a press does while a fade runs: one that would start another fade is ignored; a
// switch of the screen shown acts at once.
TEST_F(TitleWorld, PressesDuringAFade) {
    using option = MenuText obj_title::*;
    // Options are held as pointers to members, not as references to texts, because every case
    // builds a new title. They are resolved through title() only at the moment of use.
    struct press_case {
        const char* name;
        std::vector<option> path;   // the screens chosen first
        option starts_fade, pressed;
        bool acts;
    };
    const press_case cases[] = {
        {"PLAY after OPTIONS", {}, &obj_title::title_options2, &obj_title::title_options1, false},
        {"QUIT after OPTIONS", {}, &obj_title::title_options2, &obj_title::title_options3, false},
        {"AUDIO after VIDEO", {&obj_title::title_options2}, &obj_title::options_options1,
         &obj_title::options_options2, false},
        {"YES after NO", {&obj_title::title_options3}, &obj_title::quit_options3, &obj_title::quit_options2, false},
        {"SOUND FX after BACK", {&obj_title::title_options2, &obj_title::options_options2},
         &obj_title::audio_options5, &obj_title::audio_options1, true},
        {"MUSIC after BACK", {&obj_title::title_options2, &obj_title::options_options2},
         &obj_title::audio_options5, &obj_title::audio_options3, true},
        {"FULL SCREEN after BACK", {&obj_title::title_options2, &obj_title::options_options1},
         &obj_title::video_options2, &obj_title::video_options1, true},
    };
    for (const press_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Repeats the fixture's start for each case, so that no switch, fade or screen carries
        // over from the one before. The world must be empty before the game registers, and the two
        // frames lead through the boot room to the title's first frame.
        gm::world().reset();
        gm::window_state_reset();
        game_register();
        assets_register();
        gm::game_begin(0);
        step(2);
        for (option screen : c.path) choose(title()->*screen);
        const int screen = title()->screen_displaying.to_int();
        // Takes the window's real state along with the title's own flags, so a press that changes
        // any one of the four counts as having acted.
        auto switches = [] {
            return std::tuple{title()->soundfx_on, title()->music, title()->fullscreen, gm::window_get_fullscreen()};
        };
        const auto before = switches();
        point_at(title()->*c.starts_fade);
        click();
        ASSERT_EQ(fades(), 1);
        point_at(title()->*c.pressed);
        click();
        EXPECT_EQ(fades(), 1);   // never a second fade
        EXPECT_EQ(title()->screen_displaying, screen);   // the cover half is still running
        // Checks both directions: a switch must have changed something, and an ignored option must
        // have left all four values alone.
        EXPECT_EQ(switches() != before, c.acts);
        finish_fades();
        EXPECT_FALSE(gm::game_has_ended());
        EXPECT_EQ(gm::room(), room_index::rm_title);
    }
}

TEST_F(TitleWorld, InputDoesNothing) {
    choose(title()->title_options2);
    point_at(title()->options_options3);
    EXPECT_EQ(title()->menu_chosing, 3);
    // The option is hovered like the others, with code 3, but its press starts no fade and leaves
    // the click latch unset.
    click();
    EXPECT_EQ(fades(), 0);
    EXPECT_EQ(title()->click_audio_playing, 0);
}

TEST_F(TitleWorld, HoverBoxIsTheTextsOwnBoxEdgesIncluded) {
    const MenuText play = title()->title_options1;
    struct Case {
        gm::real x, y;
        int code;
    };
    // Both opposite corners belong to the box, so the comparison includes its edges. Four to
    // either side, or one below, already gives code 0.
    const std::vector<Case> cases{
        {play.x, play.y, 1},
        {play.x + play.x_length, play.y + play.y_height, 1},
        {play.x - 4, play.y + 5, 0},                    // inside the outline's margin only
        {play.x + play.x_length + 4, play.y + 5, 0},
        {play.x + 5, play.y + play.y_height + 1, 0},
    };
    for (const Case& c : cases) {
        point_at(c.x, c.y);
        EXPECT_EQ(title()->menu_chosing, c.code) << c.x.v << ", " << c.y.v;
    }
}

TEST_F(TitleWorld, InformationIconIsTintedWhileHoveredAndKeepsItOverAnOption) {
    gm::Instance* icon = gm::first_of(obj_index::obj_information_icon);
    ASSERT_NE(icon, nullptr);
    const gm::real side = gm::sprite_get_width(spr::spr_information_icon);
    // The icon's far corner still counts as hovered, with code 4, as the far corner of a text's
    // box does.
    point_at(icon->x + side, icon->y + side);
    EXPECT_EQ(title()->menu_chosing, 4);
    // The tint is remembered rather than compared with a fixed colour; the test only asks that it
    // differ from white and stay unchanged.
    const int tinted = icon->image_blend;
    EXPECT_NE(tinted, 0xFFFFFF);
    // Going from the icon onto an option keeps the tint. It clears only at the next point, where
    // nothing is hovered and the code is 0.
    point_at(title()->title_options1);
    EXPECT_EQ(icon->image_blend, tinted);
    point_at(1000, 200);
    EXPECT_EQ(title()->menu_chosing, 0);
    EXPECT_EQ(icon->image_blend, 0xFFFFFF);
}

// Replaces the handler that opens addresses with one that records them, so a press on the icon
// starts no real program. The answer is read from system_opens at the time of the call, so a test
// may change it after construction.
class InstructionsIcon : public TitleWorld {
protected:
    InstructionsIcon() {
        gm::DialogHandlers handlers;
        handlers.url_open = [this](const std::string& url) {
            opened.push_back(url);
            return system_opens;
        };
        gm::dialogs_set_handlers(handlers);
    }
    // The handler holds a pointer to this fixture, so it has to be removed before the fixture's
    // members go.
    ~InstructionsIcon() override { gm::dialogs_set_handlers({}); }

    // A failed assertion in here leaves only this helper, not the test that called it, so the
    // tests still check the outcome themselves.
    void press_icon() {
        gm::Instance* icon = gm::first_of(obj_index::obj_information_icon);
        ASSERT_NE(icon, nullptr);
        point_at(icon->x + 10, icon->y + 10);
        ASSERT_EQ(title()->menu_chosing, 4);
        click();
    }

    TempFolders folders;
    std::vector<std::string> opened;
    bool system_opens = true;   // false: the system has no program for the guide
};

TEST_F(InstructionsIcon, OpensTheGuideBesideTheProgramWithTheDefaultHandler) {
    // The guide has to be in the program folder before the press, since its presence decides
    // whether anything is opened.
    TempFolders::put(folders.program("instructions.txt"), "how to play\n");
    press_icon();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "file://" + folders.program("instructions.txt"));
    EXPECT_EQ(fades(), 0);
    EXPECT_EQ(title()->click_audio_playing, 0);
}

TEST_F(InstructionsIcon, DoesNothingWithoutTheGuide) {
    ConsoleCapture console;
    press_icon();
    EXPECT_TRUE(opened.empty());
    // A missing guide is passed over in silence, unlike one that is there but that no program
    // opens.
    EXPECT_FALSE(console.saw("guide"));
}

TEST_F(InstructionsIcon, AGuideNoProgramOpensIsNamedOnTheConsoleWithTheReason) {
    TempFolders::put(folders.program("instructions.txt"), "how to play\n");
    system_opens = false;
    ConsoleCapture console;
    press_icon();
    // The handler was called once and answered false; the console message comes from that answer,
    // not from a missing file.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(console.saw("Cannot show the guide " + folders.program("instructions.txt") +
                            ": the system has no program that opens it"));
    EXPECT_EQ(fades(), 0);
}

TEST_F(InstructionsIcon, DoesNothingWhenTheStoreDisablesIt) {
    // The guide is put in place so that the store's flag is the only thing left that can stop the
    // press.
    TempFolders::put(folders.program("instructions.txt"), "how to play\n");
    myglobal.disable_instructions_output = 1;
    press_icon();
    EXPECT_TRUE(opened.empty());
}

TEST_F(InstructionsIcon, OpensTheGuideAlsoDuringAFade) {
    TempFolders::put(folders.program("instructions.txt"), "how to play\n");
    point_at(title()->title_options3);
    click();
    ASSERT_EQ(fades(), 1);
    // The icon acts at once although a fade is running, whereas an option that starts a fade would
    // be ignored. The running fade goes on alone.
    press_icon();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(fades(), 1);
}

TEST_F(TitleWorld, FullScreenSwitchFlipsTheWindowAndShowsItsActualState) {
    choose(title()->title_options2);
    choose(title()->options_options1);
    ASSERT_EQ(title()->screen_displaying, screen_video);
    auto switch_frame = [] { return gm::first_of(obj_index::obj_fullscreen_on_off)->image_index; };
    ASSERT_FALSE(gm::window_get_fullscreen());
    EXPECT_EQ(switch_frame(), 0);
    point_at(title()->video_options1);
    click();
    EXPECT_TRUE(gm::window_get_fullscreen());
    EXPECT_EQ(title()->fullscreen, 1);
    EXPECT_EQ(switch_frame(), 1);
    // Changed behind the menu's back: the switch follows the window.
    gm::window_set_fullscreen(false);
    // The icon takes its frame from the window during a step, so the outside change shows only
    // after this one.
    step();
    EXPECT_EQ(switch_frame(), 0);
    // A press flips the title's flag and the window each from its own value: the window goes from
    // false to true while the flag, still 1, goes to 0.
    click();
    EXPECT_TRUE(gm::window_get_fullscreen());
    EXPECT_EQ(title()->fullscreen, 0);
}

TEST_F(TitleWorld, TwinklesAppearAroundTheTitleTextEveryThirtySteps) {
    const MenuText logo = title()->title_logo;
    int seen = 0;
    for (int i = 0; i < 200; ++i) {
        step();
        // The stars may lie up to 20 outside the logo's box on every side; only the small ones
        // have their position checked.
        gm::for_each(obj_index::obj_twinkle_small, [&](gm::Instance& star) {
            EXPECT_GE(star.x.value(), logo.x.v - 20);
            EXPECT_LE(star.x.value(), (logo.x + logo.x_length + 20).v);
            EXPECT_GE(star.y.value(), logo.y.v - 20);
            EXPECT_LE(star.y.value(), (logo.y + logo.y_height + 20).v);
        });
        // Keeps the highest number alive in any one frame, small and big together, not the total
        // created over the 200 frames.
        seen = std::max(seen, gm::instance_number(obj_index::obj_twinkle_small) +
                                  gm::instance_number(obj_index::obj_twinkle_big));
    }
    EXPECT_GE(seen, 1);
    // Each twinkle goes at the end of its flash, so they never pile up.
    EXPECT_LE(seen, 2);
}

TEST_F(TitleWorld, NoTwinklesAwayFromTheTitleScreen) {
    choose(title()->title_options2);
    // At one twinkle every thirty steps, 120 frames would give four chances for one to appear.
    step(120);
    EXPECT_EQ(gm::instance_number(obj_index::obj_twinkle_small) +
                  gm::instance_number(obj_index::obj_twinkle_big),
              0);
}
