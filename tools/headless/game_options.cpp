#include "game_options.h"

#include <array>
#include <cstdio>

#include "assets/assets.h"
#include "startup/game_setup.h"

namespace {

struct GameOption {
    const char* name;
    size_t values;
};

// Options of the game that are parsed but have nothing to act on until the game is built.
constexpr std::array<GameOption, 4> pending{{
    {"--skip-title", 0}, {"--stage", 1}, {"--level", 1}, {"--dump-floor", 1}}};

}  // namespace

size_t GameOptions::take(const std::vector<std::string>& args, size_t i) {
    for (const GameOption& option : pending) {
        if (args[i] != option.name) continue;
        if (i + option.values >= args.size()) return 0;   // its value is missing
        std::printf("vertiloom-headless: %s is not yet available\n", option.name);
        return 1 + option.values;
    }
    return 0;
}

void GameOptions::setup() {
    game_register();
    assets_register();
}
void GameOptions::finish() {}
