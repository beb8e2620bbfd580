#pragma once
// The game as a player meets it, for the benchmarks: booted with its own objects and assets,
// the title skipped, on the first floor of a fixed seed once its fade has passed, seen through
// the follow view (512 x 288 of the room on the 1024 x 576 surface, a 2x zoom) with the score
// counter and the HUD on top, drawn by the software renderer.

#include <benchmark/benchmark.h>

#include "assets/assets.h"
#include "devtools/headless_options.h"
#include "runtime/camera.h"
#include "runtime/console.h"
#include "runtime/input.h"
#include "runtime/platform/platform.h"
#include "runtime/renderer.h"
#include "runtime/rooms.h"
#include "runtime/world.h"
#include "game/game_setup.h"
#include "startup/global_store.h"
#include "startup/myglobal_store.h"
#include "startup/random_seed.h"

namespace bench_floor {

inline constexpr long long seed = 5;
inline constexpr int frames_to_play = 150;   // boot, start room, floor build and the fade in

// Starts the run and plays it up to the floor; false when the platform cannot start or no
// floor was built. headless false: in the game's real window, as the game opens it.
inline bool start(long long run_seed = seed, int frames = frames_to_play, bool headless = true) {
    gm::console_set_capture([](const std::string&) {});
    if (!gm::platform_init(headless)) return false;
    gm::world().reset();
    myglobal = myglobal_store{};
    global = global_store{};
    game_register();
    assets_register();
    devtools::HeadlessOptions options;
    options.skip_title = true;
    options.seed = run_seed;
    devtools::apply_headless_options(options);
    gm::set_renderer(&gm::platform_renderer());
    gm::game_begin(0);
    for (int i = 0; i < frames; ++i) {
        gm::feed_delta_time(1e6 / 60);
        gm::step_frame();
    }
    return myglobal.levelsizewidth > 0;
}

// zoom 2 is the game's follow view; zoom 1 shows 1024 x 576 of the room instead.
inline void set_zoom(int zoom) {
    const int cam = gm::view_get_camera(0);
    gm::camera_set_view_size(cam, 1024 / zoom, 576 / zoom);
}

// The player walks a square: each quarter of a 240-frame round holds one direction key.
inline void walk(long long frame) {
    static constexpr int keys[4] = {68, 83, 65, 87};   // D S A W
    const int quarter = static_cast<int>(frame / 60 % 4);
    if (frame % 60 != 0) return;
    gm::feed_key_up(keys[(quarter + 3) % 4]);
    gm::feed_key_down(keys[quarter]);
}

inline void stop() {
    gm::world().reset();
    set_boot_seed(std::nullopt);
    myglobal_set_overrides({});
    gm::platform_shutdown();
    gm::console_set_capture(nullptr);
}

// Frames of play on the floor at the given zoom, the player walking its square: the frame
// benchmarks' yardstick.
inline void play_frames(benchmark::State& state, int zoom = 2) {
    if (!start()) {
        state.SkipWithError("the platform could not start");
        return;
    }
    set_zoom(zoom);
    long long frame = 0;
    for (auto _ : state) {
        walk(frame++);
        gm::feed_delta_time(1e6 / 60);
        gm::step_frame();
    }
    stop();
}

}  // namespace bench_floor
