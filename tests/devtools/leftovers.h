#pragma once
// Frees what the developer tools' tests leave in the runtime's tables, so that a test run as
// one process starts every test from the same counts: every instance is removed with its Clean
// Up (the bodies' and the walker's paths go there), then the tools' global grids and path.

#include <vector>

#include "runtime/mp_grid.h"
#include "runtime/path.h"
#include "runtime/world.h"
#include "startup/global_store.h"

inline void free_devtools_leftovers() {
    std::vector<gm::Instance*> live;
    for (const auto& inst : gm::world().instances())
        if (!inst->is_destroyed()) live.push_back(inst.get());
    for (gm::Instance* inst : live) gm::world().remove(*inst);
    for (int* grid : {&global.ai_grid, &global.playinglevel_grid}) {
        if (gm::mp_grid_exists(*grid)) gm::mp_grid_destroy(*grid);
        *grid = -1;
    }
    if (gm::path_exists(global.path)) gm::path_delete(global.path);
    global.path = -1;
}
