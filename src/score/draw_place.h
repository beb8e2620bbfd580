#pragma once
// Draws one place of a rolling counter: a 50-pixel window onto the digit strip, fading in
// from its top edge and out toward its bottom edge like a turning drum.

#include "score/rolling_counter.h"

namespace score {

// place 1 is the ones place; (x, y) is the centre of the whole row of places.
void draw_place(const RollingCounter& counter, int place, real x, real y);

// Left edge of a place's window for a row centred on x.
real place_left(int total_places, int place, real x);

}  // namespace score
