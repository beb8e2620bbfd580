/*
 * Feeds a virtual gamepad and checks what the game makes of it, at two levels. Some tests place a
 * player, run whole steps and look at position, shots and weapon; others call gamepadInput on a
 * bare gamepad_state and read the decoded buttons. Fed input is looked at only after a step_frame,
 * since a step is what turns raw button states into presses and releases. The last test drives the
 * same path from a text script instead of direct feeds.
 */
#include "player/gamepad_input.h"

#include <sstream>

#include "player_world.h"
#include "runtime/platform/scripted_input.h"

namespace {

using namespace player_fixture;

class Gamepad : public PlayerWorld {
protected:
    // Slot 0 is connected before each test body starts, so a test about slot choice has to unplug
    // it first.
    Gamepad() { gm::feed_pad_connect(0, true); }
    void pad(int button, bool down) { gm::feed_pad_button(0, button, down); }
};

TEST_F(Gamepad, TheDpadMovesAtFullSpeedStraightAndThreeQuartersOnADiagonal) {
    obj_player& body = place_player(320, 240);
    pad(gm::gp_padu, true);
    pad(gm::gp_padr, true);
    gm::step_frame();
    // The base step is 3 px, so the diagonal factor makes 3 * 0.75 = 2.25 on each axis.
    EXPECT_EQ(global.spd, 0.75);
    EXPECT_EQ(body.x, 320 + 2.25);
    EXPECT_EQ(body.y, 240 - 2.25);
    pad(gm::gp_padr, false);
    gm::step_frame();
    EXPECT_EQ(global.spd, 1);   // straight again: full speed
    EXPECT_EQ(body.y, 240 - 2.25 - 3);
    EXPECT_EQ(body.x, 322.25);
    EXPECT_EQ(myglobal.player_angle, 90);   // the pad does not turn the facing
}

TEST_F(Gamepad, TheLeftStickCountsAnAxisOnlyPastHalfDeflection) {
    struct stick_case {
        gm::real h, v;
        gm::real dx, dy;
    };
    // An axis past the threshold counts in full: 0.7 moves as far as 1 would, reduced only by the
    // diagonal factor. Exactly 0.5 is still rest.
    const stick_case cases[] = {{0, -0.5, 0, 0}, {0, -0.51, 0, -3}, {0.7, -0.7, 2.25, -2.25}, {-1, 0, -3, 0}};
    obj_player& body = place_player(320, 240);
    for (const stick_case& c : cases) {
        SCOPED_TRACE(c.v.value());
        // The player is not put back between cases, so each case measures from where the last one
        // ended.
        const gm::real x0 = body.x, y0 = body.y;
        // Both axes are fed in every case, zeros included; otherwise the last case would still
        // carry the -0.7 of the one before.
        gm::feed_pad_axis(0, gm::gp_axislh, c.h);
        gm::feed_pad_axis(0, gm::gp_axislv, c.v);
        gm::step_frame();
        EXPECT_EQ(body.x - x0, c.dx);
        EXPECT_EQ(body.y - y0, c.dy);
    }
}

TEST_F(Gamepad, PadMovesStopAtGridWallsAndImpassables) {
    wall_at_tile(10, 7);
    // After the first leg the player stands at x 310 and its box covers 300 to 319, so this block
    // at 288 lies straight below it.
    gm::instance_create_depth(288, 288, 0, obj_index::obj_impassable);
    obj_player& body = place_player(300, 240);
    pad(gm::gp_padr, true);
    steps(30);
    // Tile 10 starts at 10 * 32 = 320. The box's right edge is its last covered pixel, hence the +
    // 1. Thirty steps could cover 90 px, far more than the 10 px gap.
    EXPECT_EQ(body.bbox_right() + 1, 320);   // flush with the wall tile
    pad(gm::gp_padr, false);
    pad(gm::gp_padd, true);
    steps(30);
    EXPECT_FALSE(body.place_meeting(body.x, body.y, obj_index::obj_impassable));
    EXPECT_EQ(body.bbox_bottom() + 1, 288);
}

TEST_F(Gamepad, TheFirstConnectedSlotIsChosenOnceAndKept) {
    gm::feed_pad_connect(0, false);
    gm::feed_pad_connect(1, true);
    gm::feed_pad_connect(3, true);
    place_player(320, 240);
    gm::step_frame();
    EXPECT_EQ(myglobal.gamepad_number, 1);
    // Slot 0 comes back after the choice is made; a fresh search would now pick it, so a 1
    // afterwards shows the choice is kept.
    gm::feed_pad_connect(0, true);
    steps(2);
    EXPECT_EQ(myglobal.gamepad_number, 1);
}

TEST_F(Gamepad, FaceButtonsAreEdgesAndTriggersAreHeld) {
    gamepad_state seen;
    pad(gm::gp_face1, true);
    pad(gm::gp_shoulderrb, true);
    std::vector<double> a, trigger;
    for (int i = 0; i < 3; ++i) {
        gm::step_frame();
        // Must run once after each step: the face button reads 1 only in the step that saw it go
        // down, while the trigger reads 1 as long as it is held.
        gamepadInput(seen);
        a.push_back(seen.joy_A_button.value());
        trigger.push_back(seen.joy_RIGHTTRIGGER.value());
    }
    EXPECT_EQ(a, (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(trigger, (std::vector<double>{1, 1, 1}));
}

TEST_F(Gamepad, TheTriggerFiresAndTheShouldersSwitchWithinTheirBounds) {
    obj_player& body = place_player(320, 240);
    myglobal.weapon_collected = 1;
    myglobal.weapon_using = 2;
    myglobal.amountofweaponscarrying = 1;
    pad(gm::gp_shoulderrb, true);
    // Three shots 30 steps apart need steps 1, 31 and 61, so 60 steps would give only two.
    steps(61);
    EXPECT_EQ(shots()[obj_index::obj_projectile_rpg], 3);   // every 30 steps
    EXPECT_EQ(body.firing, 1);
    pad(gm::gp_shoulderrb, false);
    pad(gm::gp_shoulderl, true);
    steps(3);
    EXPECT_EQ(myglobal.weapon_using, 1);   // the left shoulder stops at the pistol
    pad(gm::gp_shoulderl, false);
    pad(gm::gp_shoulderr, true);
    steps(3);
    EXPECT_EQ(myglobal.weapon_using, 1);   // 1 is not below the one weapon carried
}

}  // namespace

// The pad's numbers, as the game and a script of input lines name its controls; a script's
// 32774 is the right shoulder and 32775 the left trigger.
TEST_F(Gamepad, ButtonNumbersAreTheGamesOwnInTheGameAndInScriptedInput) {
    const std::pair<int, int> numbers[] = {
        {gm::gp_face1, 32769},     {gm::gp_face2, 32770},     {gm::gp_face3, 32771},
        {gm::gp_face4, 32772},     {gm::gp_shoulderl, 32773}, {gm::gp_shoulderr, 32774},
        {gm::gp_shoulderlb, 32775}, {gm::gp_shoulderrb, 32776}, {gm::gp_select, 32777},
        {gm::gp_start, 32778},     {gm::gp_stickl, 32779},    {gm::gp_stickr, 32780},
        {gm::gp_padu, 32781},      {gm::gp_padd, 32782},      {gm::gp_padl, 32783},
        {gm::gp_padr, 32784},      {gm::gp_axislh, 32785},    {gm::gp_axislv, 32786},
        {gm::gp_axisrh, 32787},    {gm::gp_axisrv, 32788},
    };
    for (auto [constant, number] : numbers) EXPECT_EQ(constant, number);

    // Each line holds the frame, the command, the pad slot and the button. Frame 1 releases the
    // shoulder and presses the trigger, so exactly one of the two is down in either frame.
    std::istringstream lines("0 pad_button_down 0 32774\n1 pad_button_up 0 32774\n1 pad_button_down 0 32775\n");
    gm::InputScript script;
    script.load(lines, "pad.txt");
    gamepad_state state;
    for (int frame = 0; frame < 2; ++frame) {
        // The script has to feed its lines before the step, and the state is read after it; in
        // another order the expected values would lag by a frame.
        script.apply(frame);
        gm::step_frame();
        gamepadInput(state);
        EXPECT_EQ(state.joy_RIGHTBUTTON, frame == 0 ? 1 : 0) << frame;
        EXPECT_EQ(state.joy_LEFTTRIGGER, frame == 1 ? 1 : 0) << frame;
        EXPECT_EQ(state.joy_LEFTBUTTON, 0);
        EXPECT_EQ(state.joy_RIGHTTRIGGER, 0);
    }
}
