#include "game_options.h"

#include "assets/assets.h"
#include "devtools/floor_dump.h"
#include "devtools/headless_options.h"
#include "startup/game_setup.h"
#include "startup/random_seed.h"

size_t GameOptions::take(const std::vector<std::string>& args, size_t i) {
    return devtools::take_headless_option(args, i, devtools::headless_options());
}

void GameOptions::setup(std::optional<long long> seed) {
    devtools::HeadlessOptions& options = devtools::headless_options();
    options.seed = seed;
    game_register();
    assets_register();
    devtools::apply_headless_options(options);
}

int GameOptions::first_room() const { return devtools::headless_first_room(devtools::headless_options()); }

void GameOptions::finish() {
    const devtools::HeadlessOptions& options = devtools::headless_options();
    if (!options.dump_floor.empty())
        write_floor_dump(options.dump_floor, options.seed.value_or(fixed_seed));
}
