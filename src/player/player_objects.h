#pragma once
// Everything the player subsystem puts into the object and script tables.

// The player, its avatar and double, the detectors, the chair carrier, the crosshair, the
// death screen and the two control schemes (scripts 118 and 119).
void define_player_objects();
