#pragma once
// The whole game's definitions on fresh stores, as a run starts: both global stores back at
// their defaults, then the objects, scripts, rooms and pictures registered.

#include "assets/assets.h"
#include "game/game_setup.h"
#include "startup/global_store.h"
#include "startup/myglobal_store.h"

inline void register_game_on_fresh_stores() {
    myglobal = myglobal_store{};
    global = global_store{};
    game_register();
    assets_register();
}
