#include "devtools/resolution_init.h"

#include "runtime/platform/window.h"

int resolution_init(resolution_vars& self) {
    self.aspect = gm::real(gm::display_get_width()) / gm::real(gm::display_get_height());
    self.view_width = 960;
    self.view_height = 640;
    // 1136 / 640, not 16 / 9; and fourteen decimal threes, compared within the usual tolerance.
    if (self.aspect == 1.775) {
        self.view_width = 1136;
    } else if (self.aspect == 1.33333333333333) {
        self.view_width = 1024;
        self.view_height = 768;
    }
    return 0;
}
