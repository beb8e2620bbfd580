#include "score/obj_coin_total.h"

#include "score/draw_place.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

void obj_coin_total::step() { counter.step(myglobal.playerscore, myglobal.newplayerscore); }

void obj_coin_total::draw_gui() {
    // The counter sits where an open question box shows its lower answers; it steps aside.
    if (gm::instance_exists(obj_index::obj_drawquestion)) return;
    x_position = 850;
    y_position = 700;
    for (int dp = 1; dp <= counter.total_places_drawn; ++dp) score::draw_place(counter, dp, x_position, y_position);
}
