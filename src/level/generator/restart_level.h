#pragma once
// Tears the floor in play down and builds the next one in the same level room. When it
// returns, the new floor has been built, stocked and tested (its own rebuilds included).
void restart_level();
// The first half alone: the floor's instances, grids and layer go and its counts start
// over, ready for a new generator.
void tear_down_floor();
