// Frames of the lighting test room through the software renderer, each controller of keys 1
// to 6 in turn, against a plain frame of play measured in the same run. A frame has 16.7 ms.
// The soft hole (key 2) is the room as it opens: 101 circles cut around one player every
// frame. With 32 lights: key 5's controller, a circle around every player, over 32 of them.
// The point lights (key 6): five lights added into a light map, blurred twice and multiplied
// over the room.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <span>
#include <string>
#include <vector>

#include "played_floor.h"

#include "assets/assets.h"
#include "assets/sprite_index.h"
#include "devtools/lighting/lighting_test_room.h"
#include "runtime/input.h"
#include "runtime/platform/lit_reach.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/texture_store.h"
#include "runtime/renderer.h"
#include "runtime/rooms.h"
#include "runtime/world.h"
#include "game/game_setup.h"
#include "startup/object_indices.h"

namespace {

// The game's objects and pictures, the software renderer and the test room as it opens.
bool open_lighting_room(benchmark::State& state) {
    if (!gm::platform_init(true)) {
        state.SkipWithError("no platform");
        return false;
    }
    game_register();
    assets_register();
    gm::set_renderer(&gm::platform_renderer());
    gm::game_begin(lighting_test_room());
    return true;
}

void close_lighting_room() {
    gm::world().reset();
    gm::platform_shutdown();
}

void BM_LightingRoomFrameWith32Lights(benchmark::State& state) {
    if (!open_lighting_room(state)) return;
    gm::feed_key_down('5');   // the controller with a light per player
    gm::step_frame();
    gm::feed_key_up('5');
    // The room's one lit player and 31 more: 32 lights, spread over the view.
    for (int i = 1; i < 32; ++i)
        gm::instance_create_depth(64 + (i % 8) * 128, 72 + (i / 8) * 144, 0, obj_index::delme_obj_player_2);
    gm::step_frame();
    for (auto _ : state) gm::step_frame();
    close_lighting_room();
}
BENCHMARK(BM_LightingRoomFrameWith32Lights)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LightingRoomFrameSoftHole(benchmark::State& state) {
    if (!open_lighting_room(state)) return;
    gm::step_frame();
    for (auto _ : state) gm::step_frame();
    close_lighting_room();
}
BENCHMARK(BM_LightingRoomFrameSoftHole)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The soft hole about a player walking to and fro, under two pixels a frame: its circles are
// cut afresh nearly every frame, none of them as the frame before cut it.
void BM_LightingRoomFrameSoftHoleWalking(benchmark::State& state) {
    if (!open_lighting_room(state)) return;
    gm::step_frame();
    int frame = 0;
    for (auto _ : state) {
        if (gm::Instance* player = gm::first_of(obj_index::obj_player))
            player->x = 512 + 120 * std::sin(++frame * 0.0123);
        gm::step_frame();
    }
    close_lighting_room();
}
BENCHMARK(BM_LightingRoomFrameSoftHoleWalking)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Argument: the controller's key, '1' to '6'.
void BM_LightingRoomFrameWithKey(benchmark::State& state) {
    if (!open_lighting_room(state)) return;
    const int key = static_cast<int>(state.range(0));
    gm::feed_key_down(key);
    gm::step_frame();
    gm::feed_key_up(key);
    gm::step_frame();
    for (auto _ : state) gm::step_frame();
    close_lighting_room();
}
BENCHMARK(BM_LightingRoomFrameWithKey)->DenseRange('1', '6')->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Key 3's light sprites turning with the pointer, a degree a frame around the middle of the
// view: no frame draws them as the one before did.
void BM_LightingRoomFrameWithTurningLight(benchmark::State& state) {
    if (!open_lighting_room(state)) return;
    gm::feed_key_down('3');
    gm::step_frame();
    gm::feed_key_up('3');
    gm::step_frame();
    int degrees = 0;
    for (auto _ : state) {
        const double turn = ++degrees * 3.14159265358979323846 / 180;
        gm::feed_mouse_move(512 + 300 * std::cos(turn), 288 + 200 * std::sin(turn));
        gm::step_frame();
    }
    close_lighting_room();
}
BENCHMARK(BM_LightingRoomFrameWithTurningLight)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same light turned a whole round, a degree a frame, each frame timed: the frames that point
// it exactly right (0) and left (180), where its sprites lie upright or turned half round, beside
// their neighbours (1 and 179), and the mean and median frame of the round, in ms.
void BM_LightingRoomTurnedRound(benchmark::State& state) {
    if (!open_lighting_room(state)) return;
    gm::feed_key_down('3');
    gm::step_frame();
    gm::feed_key_up('3');
    gm::step_frame();
    constexpr int degrees = 360;
    std::vector<std::vector<double>> at(degrees);   // each degree's frames, in ms
    for (auto _ : state)
        for (int d = 1; d <= degrees; ++d) {
            const double turn = d * 3.14159265358979323846 / 180;
            const auto start = std::chrono::steady_clock::now();
            gm::feed_mouse_move(512 + 300 * std::cos(turn), 288 + 200 * std::sin(turn));
            gm::step_frame();
            at[static_cast<size_t>(d % degrees)].push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::nth_element(v.begin(), v.begin() + static_cast<ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    std::vector<double> frames;
    for (const std::vector<double>& one : at) frames.insert(frames.end(), one.begin(), one.end());
    for (int d : {0, 1, 179, 180}) state.counters["at" + std::to_string(d)] = median(at[static_cast<size_t>(d)]);
    state.counters["round_median"] = median(frames);
    state.counters["round_mean"] = frames.empty() ? 0.0 : std::accumulate(frames.begin(), frames.end(), 0.0) / frames.size();
    close_lighting_room();
}
BENCHMARK(BM_LightingRoomTurnedRound)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

// What the flashlight's cone costs as it is first drawn, beside its painting: the table of how
// far its texels lie from a change (a hitch in the frame that first cuts it).
void BM_LightConeReachTable(benchmark::State& state) {
    if (!open_lighting_room(state)) return;
    const std::span<const uint32_t> cone = gm::sprite_frame_pixels(spr::spr_light_cone, 0);
    const gm::TextureView view = gm::sprite_texture(spr::spr_light_cone, 0);
    const int width = view.width, height = view.height;
    for (auto _ : state) {
        std::vector<uint8_t> blocks = gm::reach_blocks(gm::lit_reach(cone.data(), width, height), width, height);
        benchmark::DoNotOptimize(blocks.data());
    }
    close_lighting_room();
}
BENCHMARK(BM_LightConeReachTable)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The yardstick: a frame of play on the first floor through the 2x follow view.
void BM_PlainFrameOfPlay(benchmark::State& state) { bench_floor::play_frames(state); }
BENCHMARK(BM_PlainFrameOfPlay)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
