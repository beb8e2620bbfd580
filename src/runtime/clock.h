#pragma once
// The clocks game scripts read: time since the game started, and the local date and time.
// Both sources can be replaced so that a test or a headless run sees the time it chooses.

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/real.h"

namespace gm {

int64_t get_timer();      // microseconds since the game started
int64_t current_time();   // milliseconds since the game started

// The local date and time as days since 1899-12-30 00:00, the time of day as the fraction.
real date_current_datetime();
// A date-time as "YYYY-MM-DD hh:mm:ss", to the nearest second.
std::string date_datetime_string(real datetime);

// Tests: while set, get_timer and current_time take microseconds since start from here.
void clock_set_timer_source(std::function<int64_t()> microseconds_since_start);
// Tests: while set, date_current_datetime takes its date-time from here.
void clock_set_datetime_source(std::function<real()> local_datetime);

}  // namespace gm
