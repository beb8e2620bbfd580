#pragma once
// The small developer hooks other parts of the game call: the dump file's switch (every floor
// build), the V key of the debug drawing (the player's Step) and a console print (the player's
// chair grab).

#include <string>

#include "runtime/value.h"

// Switches the debug file output on; every floor build calls it.
void debug_output_on_off();
// Every step: a V press flips myglobal.debugvisual (and does no more this step); in a step
// without one the four surround detectors are shown while it is 1 and hidden while it is 0.
void toggle_debug_visuals();
// The value as text on the debug console.
void ddo(const gm::Value& value);
