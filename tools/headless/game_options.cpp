/*
 * Carries the parsed options through a headless run: registration and options first, then the
 * number of the first room, and at the end the floor dump and the map export. Both outputs use the
 * same path grid, from global after an import and from myglobal otherwise.
 */
#include "game_options.h"

#include <filesystem>

#include "assets/assets.h"
#include "devtools/devtools_test_rooms.h"
#include "devtools/floor_dump.h"
#include "devtools/tiled_export.h"
#include "devtools/test_rooms.h"
#include "game/game_setup.h"
#include "startup/global_store.h"
#include "startup/myglobal_store.h"
#include "startup/random_seed.h"

void game_setup(const devtools::HeadlessOptions& options) {
    game_register();
    assets_register();
    devtools::apply_headless_options(options);
}

int game_first_room(const devtools::HeadlessOptions& options) {
    if (options.room.empty()) return 0;
    return devtools::find_test_room(options.room)();
}

bool game_finish(const devtools::HeadlessOptions& options) {
    // An imported map's grid is the import's own, not a floor's.
    const int path_grid = options.import_tiled.empty() ? myglobal.playinglevel_grid : global.ai_grid;
    bool written = !tiled_import_was_refused();
    if (!options.dump_floor.empty())
        written = write_floor_dump(options.dump_floor, options.seed.value_or(fixed_seed), path_grid);
    // The call stands before written, so the export is tried even when the dump has failed.
    if (!options.export_tiled.empty())
        written = scr_export_Tiled_map(std::filesystem::absolute(options.export_tiled).string(), path_grid) && written;
    return written;
}
