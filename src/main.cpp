// Opens the window and runs the game.
#include "startup/game_setup.h"

int main() {
    game_register();
    return 0;
}
