// Where the application surface and the GUI layer land on windows of other shapes.
#include "runtime/camera.h"
#include "runtime/input.h"
#include "runtime/platform/input_events.h"
#include "runtime/platform/surface.h"
#include "runtime/platform/platform_fixture.h"

namespace gm::testing {
namespace {

TEST(FitRect, KeepsTheShapeAndCentres) {
    const struct {
        double cw, ch, ow, oh, x, y, w, h;
    } cases[] = {
        {1024, 576, 1024, 576, 0, 0, 1024, 576},
        {1024, 576, 2048, 576, 512, 0, 1024, 576},     // bars left and right
        {1024, 576, 1024, 1000, 0, 212, 1024, 576},    // bars above and below
        {1366, 768, 1024, 576, 0, 0.14, 1024, 575.72},  // GUI a shade wider than the window
        {1366, 768, 2732, 1536, 0, 0, 2732, 1536},
    };
    for (const auto& c : cases) {
        PixelRect r = fit_rect(c.cw, c.ch, c.ow, c.oh);
        EXPECT_NEAR(r.x, c.x, 0.01);
        EXPECT_NEAR(r.y, c.y, 0.2);
        EXPECT_NEAR(r.w, c.w, 0.01);
        EXPECT_NEAR(r.h, c.h, 0.01);
    }
}

using PointerMapping = PlatformTest;

TEST_F(PointerMapping, WindowPixelsUndoTheBarsOfAResizedWindow) {
    start();
    window_set_size(2048, 1152);
    platform_poll_events();
    double ax, ay;
    window_to_application(1024, 576, ax, ay);   // the centre stays the centre
    EXPECT_NEAR(ax, 512, 1e-9);
    EXPECT_NEAR(ay, 288, 1e-9);
    window_set_size(2048, 576);
    platform_poll_events();
    window_to_application(512 + 100, 50, ax, ay);
    EXPECT_NEAR(ax, 100, 1e-9);
    EXPECT_NEAR(ay, 50, 1e-9);
    surface_resize(application_surface, 512, 288);
    window_to_application(512 + 100, 50, ax, ay);   // now scaled twice
    EXPECT_NEAR(ax, 50, 1e-9);
    EXPECT_NEAR(ay, 25, 1e-9);
    surface_resize(application_surface, application_width, application_height);
}

// What is drawn under the pointer is what the game reads as the pointer: a room point drawn
// 200 window pixels right of another comes back as mouse_x/mouse_y, whatever the view's
// angle, position and size and the window's size.
TEST_F(PointerMapping, ThePointerFollowsTheViewsAngleAndTheWindowsScaling) {
    const int camera = camera_create_view(1000, 800, 1024, 576);
    room.width = room.height = 4000;
    room.views_enabled = true;
    room.views[0] = {.visible = true, .xport = 0, .yport = 0, .wport = 1024, .hport = 576,
                     .camera = camera};
    start();
    const double px = 1400, py = 1100;   // the player, say
    for (auto [w, h] : {std::pair{1024, 576}, {1280, 720}, {800, 800}}) {
        window_set_size(w, h);
        platform_poll_events();
        const PixelRect surface = application_rect();
        const double to_window = surface.w / 1024;
        for (double angle : {0.0, 90.0, 180.0, 270.0, 33.0}) {
            camera_set_view_angle(camera, angle);
            float ax, ay;
            room_to_application().apply(px, py, ax, ay);
            const double wx = surface.x + ax * to_window + 200, wy = surface.y + ay * to_window;
            pointer_note_window(wx, wy);
            platform_poll_events();
            float bx, by;
            room_to_application().apply(mouse_x().value(), mouse_y().value(), bx, by);
            EXPECT_NEAR(surface.x + bx * to_window, wx, 1e-3) << angle << " in " << w << "x" << h;
            EXPECT_NEAR(surface.y + by * to_window, wy, 1e-3) << angle << " in " << w << "x" << h;
        }
    }
    // Turned half round, screen-right is room-left.
    window_set_size(1024, 576);
    platform_poll_events();
    camera_set_view_angle(camera, 180);
    pointer_note_window(512 + 200, 288);
    platform_poll_events();
    EXPECT_NEAR(mouse_x().value(), 1000 + 512 - 200, 1e-6);
    EXPECT_NEAR(mouse_y().value(), 800 + 288, 1e-6);
    camera_set_view_angle(camera, 90);   // a quarter turn: screen-right is room-up
    platform_poll_events();
    EXPECT_NEAR(mouse_x().value(), 1000 + 512, 1e-6);
    EXPECT_NEAR(mouse_y().value(), 800 + 288 - 200, 1e-6);
    camera_destroy(camera);
}

TEST_F(PointerMapping, GuiSizeChangesTheGuiCoordinatesOfThePointer) {
    start();
    pointer_note_window(512, 288);
    EXPECT_NEAR(device_mouse_x_to_gui(0).value(), 683, 0.5);
    display_set_gui_size(512, 288);
    EXPECT_EQ(display_get_gui_width(), 512);
    EXPECT_NEAR(device_mouse_x_to_gui(0).value(), 256, 1e-3);
    EXPECT_NEAR(device_mouse_y_to_gui(0).value(), 144, 1e-3);
    display_set_gui_size(0, 10);   // refused
    EXPECT_EQ(display_get_gui_height(), 288);
}

}  // namespace
}  // namespace gm::testing
