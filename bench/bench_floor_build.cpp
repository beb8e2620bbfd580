// Floor builds as the game makes them: the game booted as the headless tool boots it (platform,
// objects, assets, the title skipped), then the frame that enters the level room, creates its
// instances and builds the floor with all its attempts.
//
// The first build of a process meets stores and caches nothing has filled yet, so each of its
// iterations runs in a process of its own, forked before anything was booted, one seed after
// another; the later builds are the next floors of one run, each built as an elevator asks
// for it. And one build attempt at difficulty 3, which always fails its test, so exactly one
// attempt is measured.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "assets/assets.h"
#include "assets/enemy_sprites.h"
#include "assets/weapon_sprites.h"
#include "assets/world_sprites.h"
#include "devtools/headless_options.h"
#include "game/floor_objects.h"
#include "game/game_setup.h"
#include "level/generator/create_room.h"
#include "runtime/console.h"
#include "runtime/ds_list.h"
#include "runtime/input.h"
#include "runtime/platform/platform.h"
#include "runtime/random.h"
#include "runtime/renderer.h"
#include "runtime/rooms.h"
#include "runtime/world.h"
#include "startup/floor_rebuild.h"
#include "startup/myglobal_store.h"

namespace {

using clock_type = std::chrono::steady_clock;

double ms_since(clock_type::time_point start) {
    return std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
}

struct FirstBuild {
    double frame_ms = -1;   // the frame that entered the level room and built the floor
    double build_ms = -1;   // the game's own timer: every attempt of the floor
    long page_faults = 0;   // the frame's first touches of memory
    double start_up_ms = -1;   // from the boot to the end of the next frame, the first to show the floor
};

long page_faults_so_far() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// Boots the game as vertiloom-headless does with --seed and --skip-title, and steps until a
// floor stands; the frame that built it is timed. Nothing when no floor came within a second.
FirstBuild boot_to_first_floor(long long seed) {
    const auto boot = clock_type::now();
    gm::console_set_capture([](const std::string&) {});
    if (!gm::platform_init(true)) return {};
    gm::random_set_seed(seed);
    game_register();
    assets_register();
    devtools::HeadlessOptions options;
    options.skip_title = true;
    options.seed = seed;
    devtools::apply_headless_options(options);
    gm::set_renderer(&gm::platform_renderer());
    gm::game_begin(0);
    for (int frame = 0; frame < 60; ++frame) {
        gm::feed_delta_time(1e6 / 60);
        const long faults = page_faults_so_far();
        const auto start = clock_type::now();
        gm::step_frame();
        const double ms = ms_since(start);
        if (myglobal.floor_build_time.v > 0) {
            FirstBuild built{ms, myglobal.floor_build_time.v * 1000, page_faults_so_far() - faults};
            gm::feed_delta_time(1e6 / 60);
            gm::step_frame();
            built.start_up_ms = ms_since(boot);
            return built;
        }
    }
    return {};
}

// The first build in a child process; false when the child could not run or built nothing.
bool first_build_in_a_child(long long seed, FirstBuild& out) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(pipe_ends[0]);
        const FirstBuild built = boot_to_first_floor(seed);
        const bool sent = write(pipe_ends[1], &built, sizeof built) == static_cast<ssize_t>(sizeof built);
        _exit(sent ? 0 : 1);   // no shut-down: the parent waits only for the figures
    }
    close(pipe_ends[1]);
    const bool received = read(pipe_ends[0], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return received && out.frame_ms >= 0;
}

constexpr long long first_seed = 1, seeds = 200;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// One iteration a seed; the time shown is their mean, the counters give the medians: the
// frame's ("median_ms"), the game's own timer's ("median_game_timer_ms") and the frame's first
// touches of fresh memory ("median_page_faults"); and the game's start-up in the process, from
// the boot to the end of the first frame that shows the floor ("median_start_up_to_floor_drawn_ms":
// the process's own start, its libraries loaded, is the headless run benchmark's).
void BM_FirstFloorBuildOfAProcess(benchmark::State& state) {
    long long seed = first_seed;
    std::vector<double> frame_ms, build_ms, faults, start_up_ms;
    for (auto _ : state) {
        FirstBuild built;
        if (!first_build_in_a_child(seed, built)) {
            state.SkipWithError("the child process built no floor");
            return;
        }
        state.SetIterationTime(built.frame_ms / 1000);
        frame_ms.push_back(built.frame_ms);
        build_ms.push_back(built.build_ms);
        faults.push_back(static_cast<double>(built.page_faults));
        start_up_ms.push_back(built.start_up_ms);
        seed = seed % seeds + first_seed;
    }
    state.counters["median_ms"] = median(frame_ms);
    state.counters["median_game_timer_ms"] = median(build_ms);
    state.counters["median_page_faults"] = median(faults);
    state.counters["median_start_up_to_floor_drawn_ms"] = median(start_up_ms);
}
BENCHMARK(BM_FirstFloorBuildOfAProcess)->UseManualTime()->Iterations(seeds)->Unit(benchmark::kMillisecond);

// The next floors of one run after its first, each torn down and built as an elevator asks.
void BM_LaterFloorBuilds(benchmark::State& state) {
    if (boot_to_first_floor(first_seed).frame_ms < 0) {
        state.SkipWithError("no first floor");
        return;
    }
    for (auto _ : state) {
        // Each build meets the registry of a run's first floors, not one that thousands of
        // builds before it have filled.
        gm::ds_list_clear(myglobal.custom_id);
        gm::ds_list_clear(myglobal.custom_id_used);
        const auto start = clock_type::now();
        rebuild_floor();
        gm::world().free_destroyed();   // as the frame's end does
        state.SetIterationTime(ms_since(start) / 1000);
    }
    gm::world().reset();
    gm::platform_shutdown();
    gm::console_set_capture(nullptr);
}
BENCHMARK(BM_LaterFloorBuilds)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FloorBuildAttemptDifficulty3(benchmark::State& state) {
    gm::console_set_capture([](const std::string&) {});
    for (auto _ : state) {
        state.PauseTiming();
        gm::world().reset();
        myglobal = myglobal_store{};
        myglobal_create(myglobal);   // the instance registry that the placers fill
        gm::random_set_deterministic(true);
        // The props' masks, so the placers' occupancy tests do their real work.
        assets::register_world_sprites();
        assets::register_weapon_sprites();
        assets::register_enemy_sprites();
        gm::random_set_seed(3189619536);
        define_floor_objects();
        myglobal.gamedifficulty = 3;
        myglobal.max_restarts = 0.5;   // the first failure ends the run
        state.ResumeTiming();
        create_room();
        gm::game_begin(myglobal.level_room);
    }
    gm::world().reset();
}
BENCHMARK(BM_FloorBuildAttemptDifficulty3)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
