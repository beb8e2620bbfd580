#include "player/weapon_controls.h"

#include "../runtime/console_capture.h"
#include "player_world.h"

namespace {

using namespace player_fixture;
constexpr int vk_1 = 49, vk_3 = 51;

class WeaponControls : public PlayerWorld {
protected:
    // The base constructor has just reset myglobal, so this must come after it; with 96 here
    // instead of 1 nothing fires.
    WeaponControls() { myglobal.weapon_collected = 1; }
    // Counts are kept by projectile object, not by row; a projectile that was never created reads
    // as 0.
    int fired(int row) { return shots()[myglobal.weaponArray[row].col_projectile.to_int()]; }
};

TEST_F(WeaponControls, EachRowFiresOncePerFireDelayWhileTheButtonIsHeld) {
    // With the first shot on the first step, 3 shots in 120 steps mean a spacing of 40 to 59
    // steps, and 4 shots one of 30 to 39.
    struct cadence {
        int row;
        int shots_in_120_steps;
    };
    // Unarmed has no delay: it fires every step and never locks firing.
    const cadence rows[] = {{0, 120}, {1, 3}, {2, 4}, {3, 120}, {4, 120}, {5, 1}, {6, 1}};
    for (const cadence& c : rows) {
        SCOPED_TRACE(c.row);
        shots().clear();
        obj_player& body = place_player(320, 240);
        myglobal.weapon_using = c.row;
        gm::feed_mouse_button(gm::mb_left, true);
        steps(120);
        gm::feed_mouse_button(gm::mb_left, false);
        // The count is read after this step, so a shot made with the button up would show: unarmed
        // would reach 121.
        gm::step_frame();
        EXPECT_EQ(fired(c.row), c.shots_in_120_steps);
        body.instance_destroy();
        // Destroying the player is not relied on to clear this flag, which must be 0 again before
        // the next one is placed.
        myglobal.player_already_active = 0;
        steps(130);   // let any cool-down run out
    }
}

TEST_F(WeaponControls, UnarmedShotsLeaveTheNextWeaponFree) {
    obj_player& body = place_player(320, 240);
    myglobal.weapon_using = 0;
    gm::feed_mouse_button(gm::mb_left, true);
    gm::step_frame();
    EXPECT_EQ(body.firing, 0);
    myglobal.weapon_using = 1;
    gm::step_frame();
    EXPECT_EQ(fired(1), 1);
    EXPECT_EQ(body.firing, 1);
}

TEST_F(WeaponControls, AmmunitionRunsOutAndUnlimitedStaysUnlimited) {
    place_player(320, 240);
    myglobal.weapon_using = 3;   // one step of delay
    myglobal.weaponArray[3].col_ammo = 5;
    gm::feed_mouse_button(gm::mb_left, true);
    steps(20);
    EXPECT_EQ(fired(3), 5);
    EXPECT_EQ(myglobal.weaponArray[3].col_ammo, 0);
    myglobal.weapon_using = 4;
    steps(10);
    EXPECT_EQ(myglobal.weaponArray[4].col_ammo, -1);
}

TEST_F(WeaponControls, NothingFiresBeforeTheFirstWeapon) {
    myglobal.weapon_collected = 96;
    place_player(320, 240);
    myglobal.weapon_using = 1;
    gm::feed_mouse_button(gm::mb_left, true);
    steps(50);
    EXPECT_EQ(fired(1), 0);
}

TEST_F(WeaponControls, SwitchingBoundsOfTheWheelAndTheNumberKeys) {
    struct switch_case {
        const char* name;
        weapon_switch control;
        gm::real carrying;
        gm::real from, to;
    };
    // Key 1 and the wheel differ at the ends: with 2 weapons carried key 1 stops at 2, and key 3
    // stops at 1 where the wheel goes on to 0.
    const switch_case cases[] = {
        {"wheel up at the top", weapon_switch::wheel_up, 6, 6, 6},
        {"wheel up from unarmed", weapon_switch::wheel_up, 0, 0, 1},
        {"key 1 up to the weapons carried", weapon_switch::key_1, 2, 1, 2},
        {"key 1 stops at the weapons carried", weapon_switch::key_1, 2, 2, 2},
        {"key 1 without pick-ups", weapon_switch::key_1, 0, 0, 0},
        {"wheel down to unarmed", weapon_switch::wheel_down, 6, 1, 0},
        {"wheel down stops at unarmed", weapon_switch::wheel_down, 6, 0, 0},
        {"key 3 stops at the pistol", weapon_switch::key_3, 6, 1, 1},
        {"key 3 down", weapon_switch::key_3, 6, 4, 3},
    };
    for (const switch_case& c : cases) {
        SCOPED_TRACE(c.name);
        myglobal.amountofweaponscarrying = c.carrying;
        myglobal.weapon_using = c.from;
        switch_weapon(c.control);
        EXPECT_EQ(myglobal.weapon_using, c.to);
    }
}

TEST_F(WeaponControls, SwitchingPrintsItsLineEvenWithoutAWeapon) {
    myglobal.weapon_collected = 96;
    ConsoleCapture console;
    switch_weapon(weapon_switch::wheel_up);
    switch_weapon(weapon_switch::key_3);
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"6", "0"}));
    EXPECT_EQ(myglobal.weapon_using, 0);
}

TEST_F(WeaponControls, KeysAndWheelReachThePlayerAsEvents) {
    place_player(320, 240);
    myglobal.amountofweaponscarrying = 2;
    myglobal.weapon_using = 1;
    press_once(vk_1);
    EXPECT_EQ(myglobal.weapon_using, 2);
    press_once(vk_3);
    EXPECT_EQ(myglobal.weapon_using, 1);
    gm::feed_mouse_wheel(-1);
    gm::step_frame();
    EXPECT_EQ(myglobal.weapon_using, 0);
    gm::feed_mouse_wheel(1);
    gm::step_frame();
    EXPECT_EQ(myglobal.weapon_using, 1);
}

TEST_F(WeaponControls, TheMiddleButtonRunsTheKeyboardSchemeThreeTimesFaster) {
    obj_player& body = place_player(320, 240);
    gm::feed_mouse_button(gm::mb_middle, true);
    gm::feed_key_down(68);
    steps(2);
    EXPECT_EQ(myglobal.walking_quick, 3);
    // Had the button been handled after the Step, the first step would move 3 and the total would
    // be 12, not 18.
    EXPECT_EQ(body.x, 320 + 9 + 9);   // mouse events come before the Step
    gm::feed_mouse_button(gm::mb_middle, false);
    gm::step_frame();
    EXPECT_EQ(myglobal.walking_quick, 1);
}

}  // namespace
