/*
 * Hands out two tables of function pointers, one for the whole floor and one for single blocks,
 * where position in the table is the order of calling.
 */
#include "level/population/placers.h"

namespace {

// Each placer fills its kind into the floor; the kinds arrive with their own objects.
void add_windows_to_outside(obj_generate_level&) {}
void add_random_furniture(obj_generate_level&) {}
void add_random_doors(obj_generate_level&) {}
void add_random_keys(obj_generate_level&) {}
void add_random_npcs(obj_generate_level&) {}
void add_random_fixed_enemies(obj_generate_level&) {}
void add_random_weapons(obj_generate_level&) {}
void add_random_elevators(obj_generate_level&) {}

}  // namespace

const std::vector<placer>& floor_wide_placers() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and callers share one table.
    static const std::vector<placer> placers = {add_windows_to_outside, add_random_furniture};
    return placers;
}

const std::vector<placer>& block_placers() {
    // Elevators come last, after the kinds that test for a free spot.
    static const std::vector<placer> placers = {add_random_doors,         add_random_keys,
                                                add_random_npcs,          add_random_fixed_enemies,
                                                add_random_weapons,       add_random_elevators};
    return placers;
}
