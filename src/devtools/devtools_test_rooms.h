#pragma once
// The developer tools' test rooms, where the tools that no floor reaches can be run (by
// vertiloom-headless --room NAME, or by a test):
//   "devtools_lab": a 3 by 2 block layout with its grid markers and left-wall window, impassable
//     walls with the older path set-up's grid and a planned path, a path tracer, the sliding
//     options frame, the resolution and view set-ups and the debug data overlay.
//   "tiled_import": a room the size of a floor into which the map named by set_tiled_import_file
//     (if any) is imported, over a grid of 32-pixel cells (global.ai_grid).

#include <string>

// Define the room and return its index.
int setup_devtools_lab();
int setup_tiled_import();
// The map file the "tiled_import" room imports (an absolute path or a name in the working
// folder; empty for none).
void set_tiled_import_file(const std::string& name);
// True when the room's import of that file was refused (the reason is on the console).
bool tiled_import_was_refused();

// Adds the test rooms' controllers and the tools' own objects to the object table.
void define_devtools_objects();
