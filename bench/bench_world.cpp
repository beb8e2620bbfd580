// One full step of a world of 2,000 moving instances with collision events among them.

#include <benchmark/benchmark.h>

#include "runtime/rooms.h"
#include "runtime/sprites.h"
#include "runtime/world.h"

namespace {

// Fills a room with a lattice of still and moving bodies, then times gm::step_frame alone.
// build_world runs before the timed loop and leaves the game begun and populated. Mover::bump
// counts into the global collision_events, which BM_WorldStep turns into an average per step.
constexpr int obj_mover = 1;
constexpr int obj_crowd = 2;

long long collision_events = 0;

struct Crowd : gm::Instance {
    int touches = 0;
    void draw() override {}
};

struct Mover : Crowd {
    void step() override {
        if (x < 0 || x > 2000) set_hspeed(-hspeed());
    }
    void bump(gm::Instance& other) {
        ++touches;
        ++collision_events;
        // The cast relies on bump being registered against obj_crowd, whose instances are Crowd or
        // the derived Mover.
        static_cast<Crowd&>(other).touches++;
    }
};

void build_world(int count) {
    gm::world().reset();
    gm::sprite_define(0, {.name = "spr_body", .width = 16, .height = 16});
    gm::define_object<Crowd>({.index = obj_crowd, .name = "obj_crowd", .sprite = 0});
    gm::define_object<Mover>({.index = obj_mover, .name = "obj_mover", .parent = obj_crowd, .sprite = 0,
                              .collisions = {gm::on_collision(obj_crowd, &Mover::bump)}});
    gm::room_define(0, {.name = "room_bench", .width = 2000, .height = 2000});
    gm::game_begin();
    // A 50 x 40 lattice 40 pixels apart; every other row moves, so neighbours keep meeting.
    for (int i = 0; i < count; ++i) {
        // Instance 51 lands at (40, 70) and instance 101 at (40, 80), so these 16-pixel bodies
        // start out overlapping by 6 pixels.
        double x = (i % 50) * 40.0, y = (i / 50) * 40.0 + ((i / 50) % 2) * 30.0;
        int id = gm::instance_create_depth(x, y, 0, (i / 50) % 2 ? obj_mover : obj_crowd);
        // Speeds run from -4.5 to 4.5, and i % 7 == 3 gives 0, so some movers stand still.
        if (auto* m = gm::find<Mover>(id)) m->set_hspeed(((i % 7) - 3) * 1.5);
    }
}

void BM_WorldStep(benchmark::State& state) {
    build_world(static_cast<int>(state.range(0)));
    collision_events = 0;
    for (auto _ : state) gm::step_frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["collisions_per_step"] = static_cast<double>(collision_events) / state.iterations();
    gm::world().reset();
}
BENCHMARK(BM_WorldStep)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
