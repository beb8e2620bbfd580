// A virtual game controller seen through SDL's game-controller API.
#include <SDL.h>

#include "runtime/input.h"
#include "runtime/platform/platform_fixture.h"

namespace gm::testing {
namespace {

using VirtualGamepad = PlatformTest;

// A virtual controller is attached, driven and detached, and each change is checked only after
// frames() has run. SDL holds the values set on a virtual joystick until its next joystick update,
// so a check made straight after a set would still see the old state. All checks go to gamepad
// slot 0.
TEST_F(VirtualGamepad, ButtonsTriggersAndAxesReachGamepadState) {
    start();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr);
    frames();
    EXPECT_TRUE(gamepad_is_connected(0));

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTY, 32767);
    // A trigger is an axis to SDL but is checked below as a button, so full travel has to count as
    // pressed.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    frames();
    EXPECT_TRUE(gamepad_button_check(0, gp_face2));
    EXPECT_TRUE(gamepad_button_check_pressed(0, gp_face2));
    EXPECT_TRUE(gamepad_button_check(0, gp_padl));
    EXPECT_TRUE(gamepad_button_check(0, gp_shoulderlb));
    EXPECT_FALSE(gamepad_button_check(0, gp_face1));
    // The tolerance lets full deflection be divided by 32767 or by 32768, which gives 0.99997.
    EXPECT_NEAR(gamepad_axis_value(0, gp_axisrv).value(), 1.0, 1e-3);

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 0);
    frames();
    EXPECT_FALSE(gamepad_button_check(0, gp_face2));

    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
    frames();
    EXPECT_FALSE(gamepad_is_connected(0));
}

}  // namespace
}  // namespace gm::testing
