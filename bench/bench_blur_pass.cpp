// The pieces of a point-light frame on the CPU, one at a time, over a light map the size of the
// lighting room's view: a dim ambient fill with five lit discs added, as the point lights lay it.
// Each is a full-view pass; a plain copy of the view is the yardstick of one. Argument: the
// threads the passes spread over (one, or the pool's all).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/platform/added_rect.h"
#include "runtime/platform/blended_surface_copy.h"
#include "runtime/platform/blur_pass.h"
#include "runtime/worker_pool.h"

namespace {

constexpr int width = 1024, height = 576;
// The view's port over the blur amount of two: taps two texels apart on both axes.
constexpr gm::UniformValue resolution{512, 288};

struct Disc {
    int x, y, radius;
    int red, green, blue;
    double alpha;
};
constexpr Disc discs[] = {{512, 288, 160, 170, 140, 90, 1}, {160, 120, 96, 60, 90, 200, 1},
                          {880, 140, 120, 200, 60, 60, 1},  {200, 480, 110, 70, 190, 80, 0.8},
                          {800, 470, 140, 150, 150, 150, 1}};

// ARGB8888: the ambient night, each disc fading from its colour at the centre to nothing at its rim.
std::vector<uint32_t> light_map() {
    std::vector<uint32_t> map(static_cast<size_t>(width) * height, 0xFF24263Au);
    for (const Disc& d : discs)
        for (int y = std::max(0, d.y - d.radius); y < std::min(height, d.y + d.radius); ++y)
            for (int x = std::max(0, d.x - d.radius); x < std::min(width, d.x + d.radius); ++x) {
                const double reach = 1 - std::hypot(x - d.x, y - d.y) / d.radius;
                if (reach <= 0) continue;
                uint32_t& p = map[static_cast<size_t>(y) * width + x];
                const auto add = [&](int shift, int by) {
                    const int sum = static_cast<int>((p >> shift) & 0xFF) + static_cast<int>(by * reach * d.alpha);
                    p = (p & ~(0xFFu << shift)) | static_cast<uint32_t>(std::min(sum, 255)) << shift;
                };
                add(16, d.red);
                add(8, d.green);
                add(0, d.blue);
            }
    return map;
}

// The threads taking part while a benchmark runs: its argument, 0 for the whole pool.
class Threads {
public:
    explicit Threads(const benchmark::State& state)
        : before_(gm::worker_pool_use(state.range(0) > 0 ? static_cast<int>(state.range(0)) : gm::worker_pool_size())) {}
    ~Threads() { gm::worker_pool_use(before_); }
    Threads(const Threads&) = delete;
    Threads& operator=(const Threads&) = delete;

private:
    int before_;
};

const Uint8* bytes(const std::vector<uint32_t>& v) { return reinterpret_cast<const Uint8*>(v.data()); }
Uint8* bytes(std::vector<uint32_t>& v) { return reinterpret_cast<Uint8*>(v.data()); }

void BM_ViewCopy(benchmark::State& state) {
    const std::vector<uint32_t> in = light_map();
    std::vector<uint32_t> out(in.size());
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), in.size() * 4);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ViewCopy)->Unit(benchmark::kMicrosecond);

void BM_BlurPassRows(benchmark::State& state) {
    const Threads threads(state);
    const std::vector<uint32_t> in = light_map();
    std::vector<uint32_t> out(in.size());
    for (auto _ : state) {
        gm::blur_pass_x(bytes(in), width, height, {&resolution, 1}, {.pixels = bytes(out)});
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_BlurPassRows)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_BlurPassColumns(benchmark::State& state) {
    const Threads threads(state);
    std::vector<uint32_t> in = light_map(), out(in.size());
    gm::blur_pass_x(bytes(in), width, height, {&resolution, 1}, {.pixels = bytes(out)});   // as the second pass reads it
    in.swap(out);
    for (auto _ : state) {
        gm::blur_pass_y(bytes(in), width, height, {&resolution, 1}, {.pixels = bytes(out)});
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_BlurPassColumns)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A blurred map added onto a target cleared black, as each blur's draw lands.
void BM_AddedOntoClear(benchmark::State& state) {
    const Threads threads(state);
    const std::vector<uint32_t> in = light_map();
    std::vector<uint32_t> out(in.size());
    for (auto _ : state) {
        gm::add_texels(in.data(), width, out.data(), width, width, height, {255, 255, 255, 255}, 0xFF000000u);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_AddedOntoClear)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The map added faintly over the room (the vivid tenth).
void BM_AddedFaintly(benchmark::State& state) {
    const Threads threads(state);
    const std::vector<uint32_t> in = light_map();
    std::vector<uint32_t> room(in.size(), 0xFF604830u);
    for (auto _ : state) {
        gm::add_texels(in.data(), width, room.data(), width, width, height, {255, 255, 255, 26});
        benchmark::DoNotOptimize(room.data());
    }
}
BENCHMARK(BM_AddedFaintly)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_MultipliedTwice(benchmark::State& state) {
    const Threads threads(state);
    const std::vector<uint32_t> in = light_map();
    std::vector<uint32_t> room(in.size(), 0xFF604830u);
    for (auto _ : state) {
        // In bands of 16 rows over the threads, as the multiply over a held target goes.
        gm::for_row_bands(height, 16, [&](int first, int end) {
            const size_t at = static_cast<size_t>(first) * width;
            gm::multiply_twice_pixels(in.data() + at, room.data() + at, static_cast<size_t>(end - first) * width, false);
        });
        benchmark::DoNotOptimize(room.data());
    }
}
BENCHMARK(BM_MultipliedTwice)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
