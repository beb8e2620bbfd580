// Opens the window and runs the game until the window is closed.
#include "runtime/platform/headless_runner.h"
#include "runtime/platform/platform.h"
#include "runtime/rooms.h"

int main() {
    if (!gm::platform_init(false)) return 1;
    gm::ensure_first_room();
    gm::game_begin(0);
    gm::platform_run();
    gm::platform_shutdown();
    return 0;
}
