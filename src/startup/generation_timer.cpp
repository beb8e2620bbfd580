#include "startup/generation_timer.h"

void start_timer(myglobal_store& store) { store.start_time = stand_in::get_timer(); }

void end_timer_output(myglobal_store& store) {
    store.end_time = stand_in::get_timer();
    store.total_time = (store.end_time - store.start_time) / 1000000;
    stand_in::show_debug_message(generation_time_line(store.total_time));
}

std::string generation_time_line(gm::real seconds) {
    return "Time Taken to Generate " + stand_in::string(seconds) + " Seconds";
}
