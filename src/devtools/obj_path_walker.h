#pragma once
// The path walker of the developer tools; one per level room, kept across floors.
//   Alt with the right button held: the player and its debug double walk grid paths to the
//   mouse, planned again every step; Shift with the left button held: the double jumps to the
//   mouse; while myglobal.debug_visuals is 1 the floor's path grid is drawn.
// Each body keeps one path of its own (obj_player::path2, obj_realplayer_debug::path), so
// holding the button makes no new paths: a route is planned into the walker's spare path and,
// when found, swapped with the body's, which then becomes the spare.

// Adds obj_path_walker to the object table.
void define_obj_path_walker();
