#pragma once
// The state scripts of the walking enemies and the friendly character: idle, chase, attack,
// the aimless "thinking" spell and the four compass walks, with the walker bookkeeping they
// share through myglobal (one set of counters and one heading for every walker at once).

// Adds every walker state script, and the two frame-advance scripts, to the script table.
void define_walker_states();
