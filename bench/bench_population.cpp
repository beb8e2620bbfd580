// Stocking a world the way the placers stock a floor: each spot is tried with place_meeting
// against every instance, and a prop stands there when nothing meets it. The world grows with
// the number of props, at the same density. The index of masks keeps the work of a try the
// same however large the world; its time still grows once the props outgrow the processor's
// caches (each is an instance of some 400 bytes), so "per_try" is shown for every size.

#include <benchmark/benchmark.h>

#include <cmath>

#include "runtime/rooms.h"
#include "runtime/sprites.h"
#include "runtime/world.h"

namespace {

constexpr int obj_placer = 1;
constexpr int obj_prop = 2;
constexpr int spr_prop = 0;

struct Prop : gm::Instance {
    void draw() override {}
};

void start_world(int props) {
    gm::world().reset();
    gm::sprite_define(spr_prop, {.name = "spr_prop", .width = 32, .height = 32});
    gm::define_object<Prop>({.index = obj_placer, .name = "obj_placer", .mask = spr_prop});
    gm::define_object<Prop>({.index = obj_prop, .name = "obj_prop", .sprite = spr_prop});
    const int side = static_cast<int>(std::ceil(std::sqrt(props)));
    gm::room_define(0, {.name = "room_bench", .width = side * 48, .height = side * 48});
    gm::game_begin();
}

// Two passes over a square of spots 48 pixels apart: the first stands a prop on each, the
// second finds every spot taken.
int stock(gm::Instance& placer, int props) {
    const int side = static_cast<int>(std::ceil(std::sqrt(props)));
    int placed = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < props; ++i) {
            const gm::real x = (i % side) * 48, y = (i / side) * 48;
            if (placer.place_meeting(x, y, gm::all)) continue;
            gm::instance_create_depth(x, y, 0, obj_prop);
            ++placed;
        }
    return placed;
}

void BM_StockAmongInstances(benchmark::State& state) {
    const int props = static_cast<int>(state.range(0));
    start_world(props);
    for (auto _ : state) {
        state.PauseTiming();
        gm::instance_destroy(obj_prop);
        gm::world().free_destroyed();
        gm::Instance* placer = gm::world().find(gm::instance_create_depth(-1000, -1000, 0, obj_placer));
        state.ResumeTiming();
        benchmark::DoNotOptimize(stock(*placer, props));
        state.PauseTiming();
        gm::instance_destroy(placer->id);
        state.ResumeTiming();
    }
    state.SetComplexityN(props);
    state.counters["per_try"] = benchmark::Counter(props * 2.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
    gm::world().reset();
}
BENCHMARK(BM_StockAmongInstances)->RangeMultiplier(4)->Range(64, 16384)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
