/*
 * Picks a view size by comparing the display's aspect ratio with two known values.
 */
#include "devtools/resolution_init.h"

#include "runtime/platform/window.h"

int resolution_init(resolution_vars& self) {
    choose_resolution(self, gm::display_get_width(), gm::display_get_height());
    return 0;
}

void choose_resolution(resolution_vars& self, int display_width, int display_height) {
    // Divided as reals, since integers would lose the fraction. A 1920 by 1080 display gives about
    // 1.7778, which is not 1.775, so it keeps 960 by 640.
    self.aspect = gm::real(display_width) / gm::real(display_height);
    self.view_width = 960;
    self.view_height = 640;
    // 1136 / 640, not 16 / 9; and fourteen decimal threes, compared within the usual tolerance.
    if (self.aspect == 1.775) {
        self.view_width = 1136;
    } else if (self.aspect == 1.33333333333333) {
        self.view_width = 1024;
        self.view_height = 768;
    }
}
