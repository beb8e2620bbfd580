// Opens the window and runs the game until the window is closed.
#include "assets/assets.h"
#include "runtime/platform/platform.h"
#include "runtime/rooms.h"
#include "game/game_setup.h"

int main() {
    if (!gm::platform_init(false)) return 1;
    game_register();
    assets_register();
    gm::game_begin(0);
    gm::platform_run();
    gm::platform_shutdown();
    return 0;
}
