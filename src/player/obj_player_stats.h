#pragma once
// The player-statistics controller; one per level room.

// Adds obj_player_stats to the object table.
void define_obj_player_stats();
