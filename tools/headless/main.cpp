// Runs the game without a window for a number of steps and reports the rooms it passed
// through: vertiloom-headless [steps] (default 120).
#include <cstdlib>
#include <string>

#include "runtime/console.h"
#include "runtime/rooms.h"
#include "runtime/world.h"
#include "startup/game_setup.h"

int main(int argc, char** argv) {
    const int steps = argc > 1 ? std::atoi(argv[1]) : 120;
    game_register();
    gm::game_begin();
    int last_room = gm::room();
    gm::show_debug_message("headless: room " + gm::room_get_name(last_room));
    for (int step = 1; step <= steps && !gm::game_has_ended(); ++step) {
        gm::step_frame();
        if (gm::room() != last_room) {
            last_room = gm::room();
            gm::show_debug_message("headless: step " + std::to_string(step) + ", room " +
                                   gm::room_get_name(last_room));
        }
    }
    return 0;
}
