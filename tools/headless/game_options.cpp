#include "game_options.h"

#include <filesystem>

#include "assets/assets.h"
#include "devtools/floor_dump.h"
#include "devtools/headless_options.h"
#include "devtools/tiled_export.h"
#include "startup/global_store.h"
#include "startup/myglobal_store.h"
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

void GameOptions::finish() {
    const devtools::HeadlessOptions& options = devtools::headless_options();
    // An imported map's grid is the import's own, not a floor's.
    const int path_grid = options.import_tiled.empty() ? myglobal.playinglevel_grid : global.ai_grid;
    if (!options.dump_floor.empty())
        write_floor_dump(options.dump_floor, options.seed.value_or(fixed_seed), path_grid);
    if (!options.export_tiled.empty()) scr_export_Tiled_map(std::filesystem::absolute(options.export_tiled).string());
}
