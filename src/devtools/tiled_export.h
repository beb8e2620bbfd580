#pragma once
// The Tiled map export: the current room as a map of the Tiled editor's JSON format, one
// object layer with an object per instance (deactivated ones included, none activated), the
// room's size in whole tiles (rounded up). An undefined global tile size becomes 32 first.
// Given the room's path grid (one cell per tile), the map also carries its blocked cells as a
// tile layer of impassable tiles, which the import enters into its grid again.

#include <string>

// The map of the current room as JSON text; path_grid -1 (or any grid that does not exist)
// leaves the path layer out.
std::string tiled_map_json(int path_grid);
// Writes the map to path (by default "testExport.json" in the working folder, without the
// path layer), replacing it; false, with a console line, when the file cannot be written.
bool scr_export_Tiled_map();
bool scr_export_Tiled_map(const std::string& path, int path_grid);
