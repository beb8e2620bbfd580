#include "score/obj_coin_total.h"

#include <vector>

#include "score/draw_place.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

void obj_coin_total::step() { counter.step(myglobal.playerscore, myglobal.newplayerscore); }

namespace {

// What the places' pictures depend on: each place's strip position and where the row is.
std::vector<double> shown_state(const score::RollingCounter& counter, gm::real x, gm::real y) {
    std::vector<double> state{x.v, y.v};
    for (int place = 1; place <= counter.total_places_drawn; ++place)
        state.push_back(score::RollingCounter::at(counter.spr_top, place).v);
    return state;
}

}  // namespace

void obj_coin_total::draw_gui() {
    // The counter sits where an open question box shows its lower answers; it steps aside.
    if (gm::instance_exists(obj_index::obj_drawquestion)) return;
    x_position = 850;
    y_position = 700;
    picture_.draw(shown_state(counter, x_position, y_position), [this] {
        for (int dp = 1; dp <= counter.total_places_drawn; ++dp) score::draw_place(counter, dp, x_position, y_position);
    });
}
