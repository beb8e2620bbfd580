#pragma once
// The floor in play as JSON: block grids, tiles, cell codes, the path grid and the floor's
// instances, with the seed, the floor number, the rebuild count and the build time.

#include <string>

// The dump of the current floor; seed is the run's starting seed; path_blocked shows path_grid
// (the floor's motion-planning grid, or the map import's). Grids that do not exist are empty.
std::string floor_dump_json(long long seed, int path_grid);
// Writes the dump to a file; false (with a console line) when it cannot be written.
bool write_floor_dump(const std::string& file_name, long long seed, int path_grid);
