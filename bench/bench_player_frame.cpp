// The player on a generated, stocked floor while it walks a square: its own step (control
// scheme, gamepad, companions, crosshair, proximity tests) and one whole frame of play, step
// and draw, through the follow view at its 2x zoom and at 1x, with the software renderer.
#include <benchmark/benchmark.h>

#include "played_floor.h"
#include "player/obj_player.h"
#include "startup/object_indices.h"

namespace {

void player_step(benchmark::State& state) {
    if (!bench_floor::start()) {
        state.SkipWithError("the platform could not start");
        return;
    }
    obj_player* player = gm::find<obj_player>(gm::instance_find(obj_index::obj_player, 0));
    if (!player) {
        state.SkipWithError("the floor has no player");
        bench_floor::stop();
        return;
    }
    const gm::real x = player->x, y = player->y;
    long long frame = 0;
    for (auto _ : state) {
        bench_floor::walk(frame++);
        gm::input_begin_step();
        player->step();
        if (frame % 240 == 0) {   // back to the start, so the walk stays on the floor
            player->x = x;
            player->y = y;
        }
    }
    bench_floor::stop();
}

void player_frame(benchmark::State& state) { bench_floor::play_frames(state, static_cast<int>(state.range(0))); }

BENCHMARK(player_step)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
// Argument: the zoom of the follow view.
BENCHMARK(player_frame)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
