#pragma once
// Building a floor again is the level generator's work, but the elevators and the inventory's
// demonstration room below it ask for it. They call these; the game's set-up points them at
// the generator when it registers the floor's objects.

struct floor_rebuild_calls {
    // Tears the floor in play down and builds the next one in the same level room.
    void (*restart_level)() = nullptr;
    // The first half alone: the floor's instances, grids and layer go.
    void (*tear_down_floor)() = nullptr;
};

// The one set of calls; both stay empty (and calling them does nothing) until the floor's
// objects are registered.
extern floor_rebuild_calls floor_rebuild;

void rebuild_floor();
void tear_floor_down();
