#pragma once
// Measures one floor build and reports it on the debug console.

#include <string>

#include "startup/myglobal_store.h"

// store.start_time = microseconds of the runtime's clock; the first attempt of a floor (no
// restarts counted) also starts the floor's own clock and rebuild count.
void start_timer(myglobal_store& store);
// Sets end_time and total_time (seconds) and writes "Time Taken to Generate <s> Seconds";
// floor_build_time covers every attempt of the floor up to this one.
void end_timer_output(myglobal_store& store);
// The console line for a build of the given seconds.
std::string generation_time_line(gm::real seconds);
