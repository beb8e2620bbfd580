#pragma once
// The game's side of a vertiloom-headless run: its set-up once the platform is up, and what
// it writes when the run ends, both from the parsed options.

#include "devtools/headless_options.h"

// Registers the game and applies the options.
void game_setup(const devtools::HeadlessOptions& options);
// The room to begin in: the test room's, set up now, or 0 for the boot room.
int game_first_room(const devtools::HeadlessOptions& options);
// After the last frame: the floor dump and the Tiled export. False when one could not be
// written or the map to import was refused.
bool game_finish(const devtools::HeadlessOptions& options);
