// One whole frame, step and draw with the software renderer, on a stocked first floor while
// the flamethrower streams: 500 live particles in all (the stream's and a second additive
// system's) and 50 shots in the air around the player. The software renderer fills every
// particle's 128 by 128 window pixels itself, which dominates; the same frame without
// rasterising shows what the particles and shots cost the step.
#include <benchmark/benchmark.h>

#include "played_floor.h"
#include "runtime/input.h"
#include "runtime/particles.h"
#include "runtime/renderer.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace {

// Tops the shots up to 50, standing in the view around the player (half pistol, half flame).
void keep_shots(const gm::Instance& player, int shots_in_the_air) {
    for (int k = gm::instance_number(obj_index::obj_projectile_pistol) + gm::instance_number(obj_index::obj_projectile_flamethrower);
         k < shots_in_the_air; ++k) {
        const int obj = k % 2 ? obj_index::obj_projectile_pistol : obj_index::obj_projectile_flamethrower;
        const int id = gm::instance_create_depth(player.x, player.y, 0, obj);
        if (gm::Instance* shot = gm::find<gm::Instance>(id)) {
            shot->set_speed(0);
            shot->x = player.x - 120 + (k * 37) % 240;
            shot->y = player.y - 60 + (k * 23) % 120;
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
    for (int i = 0; i < 60; ++i) {
        keep_shots(*player, shots_in_the_air);
        gm::step_frame();
    }
    for (auto _ : state) {
        state.PauseTiming();
        keep_shots(*player, shots_in_the_air);
        const int missing = particles_live - gm::part_particles_total();
        gm::part_type_life(type, 1000, 1000);
        if (missing > 0) gm::part_emitter_burst(extra, emitter, type, missing);
        state.ResumeTiming();
        gm::step_frame();
    }
    state.counters["particles"] = gm::part_particles_total();
    state.counters["shots"] = gm::instance_number(obj_index::obj_projectile_pistol) +
                              gm::instance_number(obj_index::obj_projectile_flamethrower);
    gm::feed_mouse_button(gm::mb_left, false);
    gm::part_type_destroy(type);
    bench_floor::stop();
}
// Arguments: particles, shots, and 1 to rasterise with the software renderer (0: the same frame
// with the renderer that draws nothing); the flame stream alone (about 80 particles), and the
// floor alone, for comparison.
BENCHMARK(BM_FrameWithParticlesAndShots)
    ->Args({500, 50, 1})
    ->Args({80, 0, 1})
    ->Args({0, 0, 1})
    ->Args({500, 50, 0})
    ->Args({80, 0, 0})
    ->Args({0, 0, 0})
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
