// One whole frame, step and draw with the software renderer, on a stocked first floor while
// the flamethrower streams: 500 live particles in all (the stream's and a second additive
// system's) and 50 shots in the air around the player (the stream's own flame shots and still
// ones standing beside them). The software renderer fills every particle's 128 by 128 window
// pixels itself, which dominates; the same frame without rasterising shows what the particles
// and shots cost the step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "played_floor.h"
#include "runtime/input.h"
#include "runtime/particles.h"
#include "runtime/renderer.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace {

int shots_now() {
    return gm::instance_number(obj_index::obj_projectile_pistol) + gm::instance_number(obj_index::obj_projectile_flamethrower);
}

// Makes the shots in the air up to shots_in_the_air with still ones of our own (half pistol,
// half flame) standing in the view around the player. The stream's own come and go (15 to 30),
// so ours beyond the number are taken away again: otherwise they would pile up whenever the
// stream's run low and the frame would hold more shots than it names.
void keep_shots(const gm::Instance& player, int shots_in_the_air, std::vector<int>& ours) {
    std::erase_if(ours, [](int id) { return !gm::instance_exists(id); });
    const int wanted = std::max(0, static_cast<int>(ours.size()) + shots_in_the_air - shots_now());
    while (static_cast<int>(ours.size()) > wanted) {
        gm::instance_destroy(ours.back());
        ours.pop_back();
    }
    for (int k = static_cast<int>(ours.size()); k < wanted; ++k) {
        const int obj = k % 2 ? obj_index::obj_projectile_pistol : obj_index::obj_projectile_flamethrower;
        const int id = gm::instance_create_depth(player.x, player.y, 0, obj);
        if (gm::Instance* shot = gm::find<gm::Instance>(id)) {
            shot->set_speed(0);
            shot->x = player.x - 120 + (k * 37) % 240;
            shot->y = player.y - 60 + (k * 23) % 120;
            ours.push_back(id);
        }
    }
}

void BM_FrameWithParticlesAndShots(benchmark::State& state) {
    const int particles_live = static_cast<int>(state.range(0));
    const int shots_in_the_air = static_cast<int>(state.range(1));
    const bool drawn = state.range(2) == 1;
    const bool started = bench_floor::start(33, 4);
    const gm::Instance* player = gm::first_of(obj_index::obj_player);
    if (!started || !player) {
        state.SkipWithError("no player on the floor");
        bench_floor::stop();
        return;
    }
    myglobal.godmode = 1;   // the enemies beside the player must not end the run
    myglobal.weapon_collected = 1;
    myglobal.obj_flamethrower_collected = 1;
    myglobal.weapon_using = 3;
    gm::feed_mouse_move(700, 300);
    if (particles_live > 0) gm::feed_mouse_button(gm::mb_left, true);
    // A second additive system streams beside the flames until 500 particles live in all.
    const int extra = gm::part_system_create();
    gm::part_system_depth(extra, -15);
    const int type = gm::part_type_create();
    gm::part_type_shape(type, gm::pt_shape_sphere);
    gm::part_type_color3(type, 65535, 4235519, 255);
    gm::part_type_alpha3(type, 1, 0.5, 0);
    gm::part_type_blend(type, true);
    gm::part_type_speed(type, 1, 2, 0, 0);
    gm::part_type_direction(type, 0, 359, 0, 0);
    const int emitter = gm::part_emitter_create(extra);
    gm::part_emitter_region(extra, emitter, player->x - 100, player->x + 100, player->y - 60, player->y + 60,
                            gm::ps_shape_ellipse, gm::ps_distr_linear);
    if (!drawn) gm::set_renderer(nullptr);   // the step and the Draw events, nothing rasterised
    std::vector<int> ours;
    for (int i = 0; i < 60; ++i) {
        keep_shots(*player, shots_in_the_air, ours);
        gm::step_frame();
    }
    // What each timed frame starts with, averaged over the frames.
    double particles_seen = 0, shots_seen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        keep_shots(*player, shots_in_the_air, ours);
        const int missing = particles_live - gm::part_particles_total();
        gm::part_type_life(type, 1000, 1000);
        if (missing > 0) gm::part_emitter_burst(extra, emitter, type, missing);
        particles_seen += gm::part_particles_total();
        shots_seen += shots_now();
        state.ResumeTiming();
        gm::step_frame();
    }
    state.counters["particles"] = benchmark::Counter(particles_seen, benchmark::Counter::kAvgIterations);
    state.counters["shots"] = benchmark::Counter(shots_seen, benchmark::Counter::kAvgIterations);
    gm::feed_mouse_button(gm::mb_left, false);
    gm::part_type_destroy(type);
    bench_floor::stop();
}
// Arguments: particles (at least that many), shots (exactly that many), and 1 to rasterise with
// the software renderer (0: the same frame with the renderer that draws nothing); the flame
// stream with its own particles (80 to 95) and its shots made up to 30, and the floor alone,
// for comparison.
BENCHMARK(BM_FrameWithParticlesAndShots)
    ->Args({500, 50, 1})
    ->Args({80, 30, 1})
    ->Args({0, 0, 1})
    ->Args({500, 50, 0})
    ->Args({80, 30, 0})
    ->Args({0, 0, 0})
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
