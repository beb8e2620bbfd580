#pragma once
// The Tiled map export: the current room as a map of the Tiled editor's JSON format, one
// object layer with an object per instance (deactivated ones included, none activated), the
// room's size in whole tiles (rounded up). An undefined global tile size becomes 32 first.

#include <string>

// The map of the current room as JSON text.
std::string tiled_map_json();
// Writes the map to path (by default "testExport.json" in the working folder), replacing it;
// false, with a console line, when the file cannot be written.
bool scr_export_Tiled_map();
bool scr_export_Tiled_map(const std::string& path);
