#include "game_options.h"

#include "devtools/headless_options.h"
#include "startup/game_setup.h"

size_t GameOptions::take(const std::vector<std::string>& args, size_t i) {
    return devtools::take_headless_option(args, i, devtools::headless_options());
}

void GameOptions::setup() { game_register(); }
void GameOptions::finish() {}
