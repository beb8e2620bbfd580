/*
 * Cuts the window out of the odometer strip one pixel row at a time, so that each row can have its
 * own alpha.
 */
#include "score/draw_place.h"

#include "assets/sprite_index.h"
#include "runtime/maths.h"
#include "runtime/platform/draw_sprite.h"

namespace score {

real place_left(int total_places, int place, real x) {
    // Places count from the right. With 50-pixel cells, three places and x at 100, place 1 starts
    // at 125 and place 3 at 25, so the row spans 25 to 175.
    return gm::floor(x + real(total_places - 1) * digit_cell / 2) - digit_cell / 2 - digit_cell * (place - 1);
}

void draw_place(const RollingCounter& counter, int place, real x, real y) {
    const real left = place_left(counter.total_places_drawn, place, x);
    const real top = gm::floor(y - digit_cell / 2);
    const real strip_top = RollingCounter::at(counter.spr_top, place);
    for (int y_line = 0; y_line < digit_cell; ++y_line) {
        const real alpha = y_line < 25 ? real(y_line) / 25 : 1 - real(y_line - 25) / 25;
        gm::draw_sprite_part_ext(spr::spr_odometer_strip, 0, 0, strip_top + y_line, digit_cell, 1, left,
                                 top + y_line, 1, 1, -1, alpha);
    }
}

}  // namespace score
