// Drawing one frame of a generated floor as the game shows it: the floor's tiles, its
// instances, the score counter and the HUD, through the follow view at its 2x zoom and at 1x,
// with the software renderer. Only the Draw phases run; the world stands still.
#include <benchmark/benchmark.h>

#include "played_floor.h"
#include "runtime/world/world_state.h"

namespace {

void draw(benchmark::State& state) {
    if (!bench_floor::start()) {
        state.SkipWithError("the platform could not start");
        return;
    }
    bench_floor::set_zoom(static_cast<int>(state.range(0)));
    for (auto _ : state) gm::draw_frame();
    bench_floor::stop();
}

// Argument: the zoom of the follow view.
BENCHMARK(draw)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
