#include "score/obj_coin_total.h"

#include "score/draw_place.h"
#include "startup/myglobal_store.h"

void obj_coin_total::step() { counter.step(myglobal.playerscore, myglobal.newplayerscore); }

void obj_coin_total::draw_gui() {
    x_position = 850;
    y_position = 700;
    for (int dp = 1; dp <= counter.total_places_drawn; ++dp) score::draw_place(counter, dp, x_position, y_position);
}
