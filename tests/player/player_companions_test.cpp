/*
 * Covers what comes and goes with the player: the avatar and four detectors, the zoomed camera,
 * the debug double, the death screen and the F1 guide. Tests place a player, change its fields or
 * myglobal, run steps and then count instances or read positions. The F1 tests swap in their own
 * dialog handlers and temporary folders, so no real program is started, and put empty handlers
 * back at the end.
 */
#include "startup/instructions_file.h"
#include "player/obj_realplayer.h"

#include "player_world.h"
#include "runtime/camera.h"
#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "runtime/rooms.h"
#include "../runtime/console_capture.h"
#include "../runtime/temp_folders.h"

namespace {

using namespace player_fixture;

class PlayerCompanions : public PlayerWorld {
protected:
    int count(int obj) { return gm::instance_number(obj); }
    // Exactly one of each: a 0 means a companion was lost, a 2 that a second player brought its
    // own set.
    void expect_one_set() {
        for (int obj : {obj_index::obj_realplayer, obj_index::obj_detectNS1, obj_index::obj_detectNS2,
                        obj_index::obj_detectEW1, obj_index::obj_detectEW2})
            EXPECT_EQ(count(obj), 1) << obj;
    }
};

TEST_F(PlayerCompanions, ASecondPlayerRemovesItselfAndLeavesTheFirstSetAlone) {
    place_player(320, 240);
    // No step runs before the counts, so the extra player has to be gone by the time its creation
    // returns.
    gm::instance_create_depth(100, 100, 0, obj_index::obj_player);
    EXPECT_EQ(count(obj_index::obj_player), 1);
    expect_one_set();
}

TEST_F(PlayerCompanions, TheAvatarAndDetectorsGoWithTheirPlayerAndComeOnceWithTheNext) {
    obj_player& first = place_player(320, 240);
    first.instance_destroy();
    EXPECT_EQ(count(obj_index::obj_realplayer), 0);
    // The test clears this flag by hand between the two players, as nothing here relies on the
    // destroyed player to do it.
    myglobal.player_already_active = 0;
    place_player(200, 200);
    expect_one_set();
}

TEST_F(PlayerCompanions, DetectorsStand15PixelsAroundAndTheAvatarOnThePlayer) {
    place_player(320, 240);
    myglobal.player_angle = 180;
    steps(2);
    auto at = [](int obj) {
        const gm::Instance* i = gm::first_of(obj);
        return std::pair<double, double>{i->x.value(), i->y.value()};
    };
    // Going by position, the NS pair stands right and left of the player and the EW pair above and
    // below it. Turning the player to 180 does not swap them; only the avatar's image turns.
    EXPECT_EQ(at(obj_index::obj_detectNS1), (std::pair<double, double>{335, 240}));
    EXPECT_EQ(at(obj_index::obj_detectNS2), (std::pair<double, double>{305, 240}));
    EXPECT_EQ(at(obj_index::obj_detectEW1), (std::pair<double, double>{320, 225}));
    EXPECT_EQ(at(obj_index::obj_detectEW2), (std::pair<double, double>{320, 255}));
    EXPECT_EQ(at(obj_index::obj_realplayer), (std::pair<double, double>{320, 240}));
    EXPECT_EQ(gm::first_of(obj_index::obj_realplayer)->image_angle, 180);
    press_once(86);   // V switches the debug drawing on; the detectors show from the next step
    EXPECT_FALSE(gm::first_of(obj_index::obj_detectNS1)->visible);
    steps(1);
    EXPECT_TRUE(gm::first_of(obj_index::obj_detectNS1)->visible);
}

TEST_F(PlayerCompanions, ZoomStepsBy20AndStopsAt440EitherWay) {
    const int camera = gm::camera_create();
    // The zoom is read back from view 0's camera, so one has to be attached before the steps run.
    gm::view_set_camera(0, camera);
    myglobal.view_width = myglobal.viewwidth = 1024;
    myglobal.view_height = myglobal.viewheight = 576;
    myglobal.portwidth = 512;
    myglobal.portheight = 288;
    place_player(320, 240);
    hold(gm::vk_down);
    // 22 steps of 20 reach 440 exactly; the five steps after it show the limit holds.
    steps(22);
    EXPECT_EQ(myglobal.zoom_level, 440);
    steps(5);
    EXPECT_EQ(myglobal.zoom_level, 440);
    // The size is the port plus the zoom: 512 + 440 = 952. The height keeps the 288 / 512 ratio,
    // so it gains 440 * 0.5625 = 247.5 and becomes 535.5.
    EXPECT_EQ(gm::camera_get_view_width(camera), 952);
    EXPECT_EQ(gm::camera_get_view_height(camera), 535.5);
    let_go(gm::vk_down);
    hold(gm::vk_up);
    // From 440 down to -440 is 880, or 44 steps; the other six push against the lower limit. The
    // view is then 512 - 440 = 72 wide.
    steps(50);
    EXPECT_EQ(myglobal.zoom_level, -440);
    EXPECT_EQ(gm::camera_get_view_width(camera), 72);
    EXPECT_EQ(gm::camera_get_view_height(camera), 40.5);
    gm::camera_destroy(camera);
}

TEST_F(PlayerCompanions, TheDebugDoubleIsOneAtATime) {
    gm::instance_create_depth(0, 0, 0, obj_index::obj_realplayer_debug);
    gm::instance_create_depth(0, 0, 0, obj_index::obj_realplayer_debug);
    EXPECT_EQ(count(obj_index::obj_realplayer_debug), 1);
}

TEST_F(PlayerCompanions, DeathStopsEverythingElseUntilSpaceRestarts) {
    obj_player& body = place_player(320, 240);
    // A bystander with no part in the death, here to show that other objects are deactivated too.
    // Deactivated instances drop out of the count.
    gm::instance_create_depth(0, 0, 0, obj_index::obj_impassable);
    body.hp = 0;
    gm::step_frame();
    EXPECT_EQ(count(obj_index::obj_yourdead), 1);
    EXPECT_EQ(count(obj_index::obj_player), 0);   // deactivated
    EXPECT_EQ(count(obj_index::obj_impassable), 0);
    // Further steps must not add a second death screen while hp is still 0.
    steps(3);
    EXPECT_EQ(count(obj_index::obj_yourdead), 1);
    press_once(gm::vk_space);
    EXPECT_EQ(count(obj_index::obj_yourdead), 0);   // the run starts again from its first room
}

TEST_F(PlayerCompanions, GodModeKeepsThePlayerAlive) {
    obj_player& body = place_player(320, 240);
    myglobal.godmode = 1;
    body.hp = 0;
    steps(2);
    EXPECT_EQ(count(obj_index::obj_yourdead), 0);
}

TEST_F(PlayerCompanions, F1OpensTheInstructionsOnReleaseWhenTheFileExists) {
    TempFolders folders;
    std::vector<std::string> opened;
    gm::DialogHandlers handlers;
    // The handler keeps a reference to the local list, so it must not stay installed after the
    // test returns.
    handlers.url_open = [&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    gm::dialogs_set_handlers(handlers);
    place_player(320, 240);
    press_once(gm::vk_f1);
    gm::step_frame();
    EXPECT_TRUE(opened.empty());   // no file yet
    TempFolders::put(folders.program("instructions.txt"), "Find the keys.");
    // Press and release are fed by hand in separate steps, because press_once would hide which of
    // the two opens the guide.
    gm::feed_key_down(gm::vk_f1);
    gm::step_frame();
    EXPECT_TRUE(opened.empty());   // not on the press
    gm::feed_key_up(gm::vk_f1);
    gm::step_frame();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], file_url(gm::working_directory() + "instructions.txt"));
    gm::dialogs_set_handlers({});
}

TEST_F(PlayerCompanions, F1OnAGuideNoProgramOpensNamesItOnTheConsole) {
    TempFolders folders;
    TempFolders::put(folders.program("instructions.txt"), "Find the keys.");
    gm::DialogHandlers handlers;
    // Returning false stands for a system that has no program for the file, which leads to the
    // console message. That message names the plain path, not the file URL.
    handlers.url_open = [](const std::string&) { return false; };
    gm::dialogs_set_handlers(handlers);
    place_player(320, 240);
    ConsoleCapture console;
    press_once(gm::vk_f1);
    gm::step_frame();
    EXPECT_TRUE(console.saw("Cannot show the guide " + gm::working_directory() + "instructions.txt"));
    gm::dialogs_set_handlers({});
}

}  // namespace
