/*
 * Defines the shared store and the builder of its stage table.
 */
#include "startup/myglobal_store.h"

myglobal_store myglobal;

// 20 stages and 10 floors give 20 rows of 10 zeros.
std::vector<std::vector<gm::real>> make_stage_table(gm::real stages, gm::real floors) {
    std::vector<std::vector<gm::real>> table;
    for (gm::real stage = 0; stage < stages; ++stage) {
        std::vector<gm::real> row;
        for (gm::real floor = 0; floor < floors; ++floor) row.push_back(0);
        table.push_back(std::move(row));
    }
    return table;
}
