// A whole floor build at the default difficulty, rebuilds included, and one build attempt at
// difficulty 3 (which always fails its test, so exactly one attempt is measured).
#include <benchmark/benchmark.h>

#include "assets/enemy_sprites.h"
#include "assets/weapon_sprites.h"
#include "assets/world_sprites.h"
#include "game/floor_objects.h"
#include "level/generator/create_room.h"
#include "startup/myglobal_store.h"
#include "level/generator/restart_level.h"
#include "runtime/console.h"
#include "runtime/ds_list.h"
#include "runtime/random.h"
#include "runtime/rooms.h"
#include "runtime/world.h"

namespace {

void start_run(gm::real difficulty, int64_t seed) {
    gm::world().reset();
    myglobal = myglobal_store{};
    myglobal_create(myglobal);   // the instance registry that the placers fill
    gm::random_set_deterministic(true);
    // The props' masks, so the placers' occupancy tests do their real work.
    assets::register_world_sprites();
    assets::register_weapon_sprites();
    assets::register_enemy_sprites();
    gm::random_set_seed(seed);
    define_floor_objects();
    myglobal.gamedifficulty = difficulty;
    if (difficulty == 3) myglobal.max_restarts = 0.5;   // the first failure ends the run
    create_room();
    gm::game_begin(myglobal.level_room);
}

void BM_FloorBuildDefaultDifficulty(benchmark::State& state) {
    gm::console_set_capture([](const std::string&) {});
    start_run(1, 3189619536);
    for (auto _ : state) {
        // Each build meets the registry of a run's first floors, not one that thousands of
        // builds before it have filled.
        state.PauseTiming();
        gm::ds_list_clear(myglobal.custom_id);
        gm::ds_list_clear(myglobal.custom_id_used);
        state.ResumeTiming();
        myglobal.restarts = 0;
        restart_level();
        gm::world().free_destroyed();
    }
}
BENCHMARK(BM_FloorBuildDefaultDifficulty)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FloorBuildAttemptDifficulty3(benchmark::State& state) {
    gm::console_set_capture([](const std::string&) {});
    for (auto _ : state) {
        state.PauseTiming();
        gm::world().reset();
        state.ResumeTiming();
        start_run(3, 3189619536);
    }
}
BENCHMARK(BM_FloorBuildAttemptDifficulty3)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
