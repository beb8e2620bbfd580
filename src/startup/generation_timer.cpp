/*
 * Brackets a floor build between two clock readings kept in the store, so start_timer has to run
 * before end_timer_output.
 */
#include "startup/generation_timer.h"

#include "runtime/clock.h"
#include "runtime/console.h"
#include "runtime/number_text.h"

namespace {

gm::real timer_now() { return gm::real(static_cast<double>(gm::get_timer())); }

}  // namespace

void start_timer(myglobal_store& store) {
    store.start_time = timer_now();
    // Failed attempts count up restarts until the floor passes; none yet: a new floor.
    if (store.restarts == 0) {
        // A retry skips this branch, so floor_build_time goes on counting from the first attempt.
        store.floor_start_time = store.start_time;
        store.floor_rebuilds = 0;
    }
}

void end_timer_output(myglobal_store& store) {
    store.end_time = timer_now();
    // Microseconds become seconds: readings of 2000000 and 5500000 give 3.5.
    store.total_time = (store.end_time - store.start_time) / 1000000;
    store.floor_build_time = (store.end_time - store.floor_start_time) / 1000000;
    gm::show_debug_message(generation_time_line(store.total_time));
}

std::string generation_time_line(gm::real seconds) {
    return "Time Taken to Generate " + gm::string(seconds) + " Seconds";
}
