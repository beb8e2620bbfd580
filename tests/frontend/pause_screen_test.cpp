// The pause screen on a floor: P freezes the world and P again brings it back, with the GUI
// layer's former size.
#include <gtest/gtest.h>

#include "frontend/pause_screen.h"
#include "play_world.h"
#include "player/obj_player.h"
#include "runtime/camera.h"
#include "runtime/platform/screen_layout.h"
#include "runtime/platform/surface.h"
#include "startup/object_indices.h"

namespace {

constexpr int vk_p = 80;

class PauseScreen : public PlayWorld {
protected:
    // The player exists only once the base class has played through to the first floor. Its id is
    // kept, and each use looks it up again, so no pointer is held across frames.
    void SetUp() override {
        PlayWorld::SetUp();
        const gm::Instance* p = gm::first_of(obj_index::obj_player);
        ASSERT_NE(p, nullptr);
        player_id = p->id;
    }
    // Found also while deactivated.
    obj_player& player() const {
        auto* p = dynamic_cast<obj_player*>(gm::world().find(player_id));
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // The first running alarm of the player: it samples the frame rate without end.
    static int running_alarm(const gm::Instance& inst) {
        for (int a = 0; a < gm::alarm_count; ++a)
            if (inst.alarm[a].steps() > 0) return a;
        return -1;
    }
    static int pauses() { return gm::instance_number(obj_index::oPause); }

    int player_id = gm::noone;
};

// The press helper runs two frames, so the pause must survive the release of the key that opened
// it, and the press that ends it must not open another in the frame after.
TEST_F(PauseScreen, FreezesEveryOtherInstanceUntilPIsPressedAgain) {
    const int alarm = running_alarm(player());
    ASSERT_GE(alarm, 0);

    press(vk_p);
    ASSERT_EQ(pauses(), 1);
    EXPECT_EQ(global.pause, 1);
    EXPECT_FALSE(player().is_active());
    // A deactivated instance does not count as existing, though the player can still be found in
    // the world by its id.
    EXPECT_FALSE(gm::instance_exists(obj_index::obj_weapon_info));

    const gm::real x = player().x;
    const int alarm_steps = player().alarm[alarm].steps();
    gm::feed_key_down('D');
    step(15);
    EXPECT_EQ(player().x, x) << "D does not walk a paused player";
    EXPECT_EQ(player().alarm[alarm].steps(), alarm_steps) << "alarms do not count while paused";
    EXPECT_EQ(pauses(), 1);

    gm::feed_key_up('D');
    press(vk_p);
    EXPECT_EQ(pauses(), 0) << "the press that ends the pause opens no new one";
    EXPECT_EQ(global.pause, 0);
    EXPECT_TRUE(player().is_active());
    EXPECT_TRUE(gm::instance_exists(obj_index::obj_weapon_info));
    gm::feed_key_down('D');
    step(3);
    gm::feed_key_up('D');
    EXPECT_GT(player().x, x) << "the player walks again";
    // Only a difference is asked for, because this alarm is set again whenever it runs out and may
    // stand higher or lower than before.
    EXPECT_NE(player().alarm[alarm].steps(), alarm_steps) << "its alarm counts again";
}

TEST_F(PauseScreen, OpensOnceWhenTheWindowLosesFocusOnlyIfThatIsSwitchedOn) {
    gm::feed_focus(false);
    step(3);
    EXPECT_EQ(pauses(), 0) << "off by default";
    // The focus was lost several frames earlier, so the pause answers to the window being out of
    // focus and not to the moment it happens.
    myglobal.losefocuspause = 1;
    step(3);
    EXPECT_EQ(pauses(), 1) << "the paused avatar opens no second one";
    EXPECT_FALSE(player().is_active());
    // Focus returns before P is pressed, as the setting is still on and would give a window
    // without focus a reason to pause again.
    gm::feed_focus(true);
    press(vk_p);
    EXPECT_EQ(pauses(), 0);
}

TEST_F(PauseScreen, GivesTheGuiTheViewSizeWhilePausedAndTheOldSizeAfter) {
    // Read before the pause opens, because from then on the GUI reports the size of the view, here
    // 800 x 450.
    const gm::real old_width = gm::display_get_gui_width();
    const gm::real old_height = gm::display_get_gui_height();
    const int camera = gm::view_get_camera(0);
    gm::camera_set_view_size(camera, 800, 450);   // zoomed, unlike the default GUI size
    press(vk_p);
    EXPECT_EQ(gm::display_get_gui_width(), 800);
    EXPECT_EQ(gm::display_get_gui_height(), 450);
    press(vk_p);
    EXPECT_EQ(gm::display_get_gui_width(), old_width);
    EXPECT_EQ(gm::display_get_gui_height(), old_height);
}

TEST_F(PauseScreen, KeepsASnapshotOfTheViewsSizeThatTheEndOfTheRoomFrees) {
    // Counted before the pause, so that the snapshot shows as exactly one more surface and its
    // release as a return to this number.
    const int surfaces = gm::surface_count();
    press(vk_p);
    auto* pause = gm::first_of<oPause>(obj_index::oPause);
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(gm::surface_exists(pause->surf_pause));
    const int camera = gm::view_get_camera(0);
    EXPECT_EQ(gm::surface_get_width(pause->surf_pause), gm::camera_get_view_width(camera));
    EXPECT_EQ(gm::surface_get_height(pause->surf_pause), gm::camera_get_view_height(camera));
    EXPECT_EQ(gm::surface_count(), surfaces + 1);

    gm::room_restart();
    // The restart takes effect with the next frame, and only then is the old room ended and the
    // snapshot freed.
    step();
    EXPECT_EQ(gm::surface_count(), surfaces);
    EXPECT_EQ(pauses(), 0) << "the pause screen belongs to its room";
}

// Surfaces can vanish at any time, and the frozen picture cannot be drawn without its snapshot.
// The instances are then woken, yet the pause instance and global.pause stay, so the player can
// walk while the game still counts as paused.
TEST_F(PauseScreen, ALostSnapshotBringsTheWorldBackUnderTheDimming) {
    press(vk_p);
    ASSERT_FALSE(player().is_active());
    gm::surfaces_lost();
    step();
    EXPECT_TRUE(player().is_active());
    EXPECT_EQ(pauses(), 1) << "the pause screen stays";
    EXPECT_EQ(global.pause, 1);
    const gm::real x = player().x;
    gm::feed_key_down('D');
    step(3);
    gm::feed_key_up('D');
    EXPECT_GT(player().x, x);
}

}  // namespace
