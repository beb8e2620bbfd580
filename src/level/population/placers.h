#pragma once
// The placers that stock a floor, as tables in the order the driver calls them.

#include <vector>

class floor_stocker;

using placer = void (*)(floor_stocker& self);

// Floor-wide placers run once, between the two passes: windows, then furniture.
const std::vector<placer>& floor_wide_placers();
// Placers of the second pass, run for each usable room block: doors, keys, characters,
// turrets, weapons, elevators.
const std::vector<placer>& block_placers();
