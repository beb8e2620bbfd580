#include "game_options.h"

#include "assets/assets.h"
#include "devtools/floor_dump.h"
#include "devtools/test_rooms.h"
#include "startup/game_setup.h"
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
    if (options.dump_floor.empty()) return true;
    return write_floor_dump(options.dump_floor, options.seed.value_or(fixed_seed));
}
