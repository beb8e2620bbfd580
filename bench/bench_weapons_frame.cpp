// One whole frame, step and draw with the software renderer, on a stocked first floor while
// the player streams the flamethrower at the pointer: its own stream and flame shots, with
// shots made up to a number flying from around the player toward the crosshair. In the
// crowded fight, streams of the game's own flame and frost particle types play around the
// player as well (each like the player's: two particles a step, the life the weapon's range
// gives them) until at least 500 particles live, and big explosions stand among them. The
// software renderer fills every particle's 128 by 128 window pixels itself, which dominates;
// the same frame without rasterising shows what the particles and shots cost the step. Beside
// the wall time each frame reports the processor time of all the process's threads, worker
// threads included: on a busy machine the wall time also holds waits for a free processor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numbers>
#include <random>
#include <vector>

#include "played_floor.h"
#include "runtime/input.h"
#include "runtime/platform/byte_lanes.h"
#include "runtime/platform/triangle_blit.h"
#include "runtime/particles.h"
#include "runtime/renderer.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"
#include "weapons/weapon_effect.h"

namespace {

// Processor time of the whole process so far: a frame's work on a busy machine, where the
// wall time also holds the waits for a free processor.
double process_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int shots_now() {
    return gm::instance_number(obj_index::obj_projectile_pistol) + gm::instance_number(obj_index::obj_projectile_flamethrower);
}

// Makes the shots in the air up to shots_in_the_air with ones of our own (half pistol, half
// flame), made about the player and flying toward the crosshair as fired shots do until they
// leave the view or meet a wall. The stream's own come and go (15 to 30), so ours beyond the
// number are taken away again: otherwise they would pile up whenever the stream's run low and
// the frame would hold more shots than it names.
void keep_shots(const gm::Instance& player, int shots_in_the_air, std::vector<int>& ours) {
    std::erase_if(ours, [](int id) { return !gm::instance_exists(id); });
    const int wanted = std::max(0, static_cast<int>(ours.size()) + shots_in_the_air - shots_now());
    while (static_cast<int>(ours.size()) > wanted) {
        gm::instance_destroy(ours.back());
        ours.pop_back();
    }
    static int made = 0;
    for (int k = static_cast<int>(ours.size()); k < wanted; ++k, ++made) {
        const int obj = made % 2 ? obj_index::obj_projectile_pistol : obj_index::obj_projectile_flamethrower;
        const int id = gm::instance_create_depth(player.x, player.y, 0, obj);
        if (gm::Instance* shot = gm::find<gm::Instance>(id)) {
            shot->x = player.x - 60 + (made * 37) % 120;
            shot->y = player.y - 40 + (made * 23) % 80;
            ours.push_back(id);
        }
    }
}

// Streams of the game's flame and frost types about the player, each streaming two particles
// a step from its own point, aimed across the player as a thrower's stream is aimed.
struct Streams {
    int system = -1;
    std::vector<int> types, emitters;

    void build(const gm::Instance& player, int count) {
        system = gm::part_system_create();
        gm::part_system_depth(system, -15);   // the player's stream's depth
        for (int k = 0; k < count; ++k) {
            const int row = k % 2 ? 4 : 3;
            const int type = make_stream_type(row);
            const gm::real range = myglobal.weaponArray[static_cast<size_t>(row)].col_range;
            gm::part_type_life(type, range / 6, range / 3);
            const double around = 360.0 * k / count;
            const double rad = around * std::numbers::pi / 180;
            const gm::real x = player.x + 90 * std::cos(rad), y = player.y - 60 * std::sin(rad);
            gm::part_type_direction(type, around + 160, around + 160, 0, 0);
            const int emitter = gm::part_emitter_create(system);
            gm::part_emitter_region(system, emitter, x, x, y, y, gm::ps_shape_ellipse, gm::ps_distr_linear);
            gm::part_emitter_stream(system, emitter, type, 2);
            types.push_back(type);
            emitters.push_back(emitter);
        }
    }

    // Bursts of the streams' own particles at their points until `live` particles live in all.
    void top_up(int live) {
        for (size_t k = 0; !emitters.empty() && gm::part_particles_total() < live; k = (k + 1) % emitters.size())
            gm::part_emitter_burst(system, emitters[k], types[k], 1);
    }

    void release() {
        if (system >= 0) gm::part_system_destroy(system);
        for (int type : types) gm::part_type_destroy(type);
    }
};

// Big explosions, as rockets leave them, kept to a number among the streams.
void keep_explosions(const gm::Instance& player, int explosions) {
    static int made = 0;
    for (int k = gm::instance_number(obj_index::obj_big_explosion); k < explosions; ++k, ++made)
        gm::instance_create_depth(player.x - 100 + (made * 71) % 200, player.y - 60 + (made * 43) % 120, 0,
                                  obj_index::obj_big_explosion);
}

void BM_FrameWithParticlesAndShots(benchmark::State& state) {
    const int particles_live = static_cast<int>(state.range(0));
    const int shots_in_the_air = static_cast<int>(state.range(1));
    const int explosions = static_cast<int>(state.range(2));
    const bool drawn = state.range(3) == 1;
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
    // The player's stream holds about 60 particles (two a step living 20 to 40 steps), and so
    // does each of the others.
    constexpr int particles_per_stream = 60;
    Streams streams;
    streams.build(*player, std::max(0, particles_live - particles_per_stream) / particles_per_stream);
    if (!drawn) gm::set_renderer(nullptr);   // the step and the Draw events, nothing rasterised
    std::vector<int> ours;
    for (int i = 0; i < 60; ++i) {
        keep_shots(*player, shots_in_the_air, ours);
        keep_explosions(*player, explosions);
        gm::step_frame();
    }
    // What each timed frame starts with, averaged over the frames.
    double particles_seen = 0, shots_seen = 0, explosions_seen = 0;
    double cpu_spent = 0;   // by every thread of the process, the worker threads' bands included
    for (auto _ : state) {
        state.PauseTiming();
        keep_shots(*player, shots_in_the_air, ours);
        keep_explosions(*player, explosions);
        if (particles_live > particles_per_stream) streams.top_up(particles_live);
        particles_seen += gm::part_particles_total();
        shots_seen += shots_now();
        explosions_seen += gm::instance_number(obj_index::obj_big_explosion);
        const double cpu_before = process_cpu_ms();
        state.ResumeTiming();
        gm::step_frame();
        state.PauseTiming();
        cpu_spent += process_cpu_ms() - cpu_before;
        state.ResumeTiming();
    }
    state.counters["particles"] = benchmark::Counter(particles_seen, benchmark::Counter::kAvgIterations);
    state.counters["shots"] = benchmark::Counter(shots_seen, benchmark::Counter::kAvgIterations);
    state.counters["explosions"] = benchmark::Counter(explosions_seen, benchmark::Counter::kAvgIterations);
    state.counters["all_threads_cpu_ms"] = benchmark::Counter(cpu_spent, benchmark::Counter::kAvgIterations);
    gm::feed_mouse_button(gm::mb_left, false);
    streams.release();
    bench_floor::stop();
}
// Arguments: particles (at least that many), shots (exactly that many), big explosions, and 1
// to rasterise with the software renderer (0: the same frame with the renderer that draws
// nothing). The crowded fight; its explosions alone, its shots alone and the fight without
// its explosions, to tell what each costs; the flamethrower fight, the player's stream alone
// (about 60 particles) with its shots made up to 30; and the floor alone, the plain frame.
BENCHMARK(BM_FrameWithParticlesAndShots)
    ->Args({500, 50, 4, 1})
    ->Args({0, 0, 4, 1})
    ->Args({0, 50, 0, 1})
    ->Args({500, 50, 0, 1})
    ->Args({80, 30, 0, 1})
    ->Args({0, 0, 0, 1})
    ->Args({500, 50, 4, 0})
    ->Args({80, 30, 0, 0})
    ->Args({0, 0, 0, 0})
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The drawing of the fight's sprites on the CPU alone, in the lanes the argument names (0 AVX2,
// 1 AVX-512 where the processor has it): a big explosion's 96 x 96 frame grown to the view's
// zoom, blended into the view's held pixels, and a flame shot's 12 x 6 frame turned by 30
// degrees at that zoom, as two triangles. Texels of random colour under alpha that fades from
// the middle out, clear past it, as the explosion's frames are.
void BM_FightSpritesOnTheCpu(benchmark::State& state) {
    const bool wide = state.range(0) == 1;
    const gm::ByteLanes lanes_before = gm::byte_lanes_use(gm::ByteLanes::avx2);
    const bool wide_before = gm::triangle_blit_wide_lanes_use(wide);
    std::mt19937 random(3);
    const auto texels = [&](int w, int h) {
        std::vector<uint32_t> t(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double r = std::hypot((x + 0.5) / w * 2 - 1, (y + 0.5) / h * 2 - 1);
                const uint32_t alpha = r >= 1 ? 0 : static_cast<uint32_t>(255 * (1 - r * r));
                t[static_cast<size_t>(y) * w + x] = (static_cast<uint32_t>(random()) & 0xFFFFFF00u) | alpha;
            }
        return t;
    };
    const std::vector<uint32_t> explosion = texels(96, 96), shot = texels(12, 6);
    std::vector<uint32_t> view(1024 * 576, 0xFF203040);
    gm::BlitTarget target{view.data(), 1024, 1024, 576, false, 0, 0, 0xFF000000u};
    // The shot's corners about (500, 300), its texels at the corners of its frame.
    const double turn = 30 * std::numbers::pi / 180, c = std::cos(turn), s = std::sin(turn);
    std::vector<SDL_Vertex> quad;
    for (const auto& [u, v] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
        const double lx = (u - 0.5) * 24, ly = (v - 0.5) * 12;
        quad.push_back({{static_cast<float>(500 + lx * c + ly * s), static_cast<float>(300 - lx * s + ly * c)},
                        {255, 255, 255, 255},
                        {static_cast<float>(u), static_cast<float>(v)}});
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        for (int k = 0; k < 4; ++k)
            gm::copy_scaled({explosion.data(), 96, 96}, {0, 0, 96, 96}, {300 + 60 * k, 150 + 30 * k, 192, 192},
                            {255, 255, 255, 255}, SDL_BLENDMODE_BLEND, target);
        for (int k = 0; k < 30; ++k)
            gm::blit_triangles({shot.data(), 12, 6}, quad, indices, SDL_BLENDMODE_BLEND, target);
        benchmark::DoNotOptimize(view.data());
    }
    gm::triangle_blit_wide_lanes_use(wide_before);
    gm::byte_lanes_use(lanes_before);
}
BENCHMARK(BM_FightSpritesOnTheCpu)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
