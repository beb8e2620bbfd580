// The older input layer, which nothing in the game calls, driven as its caller would.
#include "player/older_input.h"

#include "player_world.h"
#include "runtime/camera.h"
#include "runtime/rooms.h"

namespace {

using namespace player_fixture;

using OlderInput = PlayerWorld;

TEST_F(OlderInput, DisableAndEnableSwitchTheThreeDevices) {
    disablePlayerInput();
    EXPECT_EQ(myglobal.keyboard_active, 0);
    EXPECT_EQ(myglobal.gamepad_active, 0);
    EXPECT_EQ(myglobal.mouse_active, 0);
    enablePlayerInput();
    EXPECT_EQ(myglobal.keyboard_active, 1);
    EXPECT_EQ(myglobal.gamepad_active, 1);
    EXPECT_EQ(myglobal.mouse_active, 1);
}

TEST_F(OlderInput, CombinedKeysSumTheirKeysAtMostOneArrowsOnlyInPositionModeZero) {
    older_key_states caller;
    hold(65);    // A
    hold(37);    // left arrow
    hold(104);   // numpad 8
    hold(17);    // Ctrl, pressed in this step
    gm::step_frame();
    keysUsedInGame(caller);
    EXPECT_EQ(myglobal.keyleft, 1);   // 1 + 1, capped
    EXPECT_EQ(caller.keyleft3, 1);
    EXPECT_EQ(myglobal.keyup, 1);
    EXPECT_EQ(myglobal.keyright, 0);
    EXPECT_EQ(myglobal.keyfire_button, 1);
    gm::step_frame();   // Ctrl still held, no longer pressed
    myglobal.position_mode = 1;
    keysUsedInGame(caller);
    EXPECT_EQ(caller.keyleft3, 0);   // the arrows are left out
    EXPECT_EQ(myglobal.keyleft, 1);
    EXPECT_EQ(myglobal.keyfire_button, 0);
}

TEST_F(OlderInput, PlayerInputControlClearsKeysReadsThePadAndWritesTheAxes) {
    gm::feed_pad_connect(0, true);
    gm::feed_pad_button(0, gm::gp_padr, true);
    gm::step_frame();
    older_input_caller caller;
    caller.key_left = caller.key_fire_button = caller.key_decrease_edit_enemy = 1;
    myglobal.keyright = 1;
    myglobal.keyleft = 0;
    myglobal.keyboard_active = 1;
    playerInputControl(caller);
    EXPECT_EQ(caller.key_left, 0);
    EXPECT_EQ(caller.key_fire_button, 0);
    EXPECT_EQ(caller.key_decrease_edit_enemy, 0);
    EXPECT_EQ(caller.joy_DPADRIGHT, 1);   // read again after clearing
    EXPECT_EQ(myglobal.key_player_xaxis, 1);
    EXPECT_EQ(myglobal.joy_player_xaxis, 1);
    EXPECT_EQ(myglobal.screen_width, gm::room_width());
    myglobal.keyboard_active = 0;
    myglobal.keyleft = 1;
    playerInputControl(caller);
    EXPECT_EQ(myglobal.key_player_xaxis, 1);   // the keyboard is off: left as it was
}

TEST_F(OlderInput, FunctionKeysChooseOnlyAConnectedSlot) {
    myglobal.gamepadsactive = {0, 0, 1, 0};
    gm::feed_key_down(114);   // F3: slot 2
    gm::step_frame();
    changeGamePadwithEFkey();
    EXPECT_EQ(myglobal.gamepad_number, 2);
    gm::feed_key_up(114);
    gm::feed_key_down(113);   // F2: slot 1 is empty
    gm::step_frame();
    changeGamePadwithEFkey();
    EXPECT_EQ(myglobal.gamepad_number, 2);
    EXPECT_EQ(myglobal.assigninggamepad, 0);
}

}  // namespace
