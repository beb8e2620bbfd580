// Where the application surface and the GUI layer land on windows of other shapes.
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
