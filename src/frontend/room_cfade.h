#pragma once
// A timed colour fade between title screens, or from the title into the game: the room is
// covered with one colour, at full cover the title is told its next screen and the run goes
// to the target room, then the cover lifts and the fade removes itself.

#include "runtime/instance.h"

class eng_room_cfade : public gm::Instance {
public:
    using real = gm::real;
    real fadein = 1;   // 1 while covering, 0 while uncovering
    real alpha = 0;
    real spd = 0;      // opacity change per step
    real colour = 0;
    real new_room = 0;
    real next_screen = 0;

    void create() override;
    void step() override;
    void draw() override {}
    void draw_end() override;
};

// Starts a fade of `steps` steps each way to new_room, showing new_screen on the title
// afterwards; the request is left in the global store. Returns the fade's id.
int scr_room_cfade(gm::Instance& caller, gm::real new_room, gm::real steps, gm::real colour,
                   gm::real new_screen);

void define_room_cfade();
