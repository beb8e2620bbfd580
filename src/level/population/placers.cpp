#include "level/population/placers.h"

#include "level/population/character_placers.h"
#include "level/population/door_placers.h"
#include "level/population/elevator_placers.h"
#include "level/population/furniture_placers.h"
#include "level/population/key_placers.h"
#include "level/population/turret_placers.h"
#include "level/population/weapon_placers.h"
#include "level/population/window_placer.h"

const std::vector<placer>& floor_wide_placers() {
    static const std::vector<placer> placers = {add_windows_to_outside, add_random_furniture};
    return placers;
}

const std::vector<placer>& block_placers() {
    static const std::vector<placer> placers = {add_random_doors,         add_random_keys,
                                                add_random_npcs,          add_random_fixed_enemies,
                                                add_random_weapons,       add_random_elevators};
    return placers;
}
