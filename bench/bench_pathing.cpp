// Route planning across a level-sized grid (121 by 121 cells of 32 pixels), as the chasing
// enemies and the floor's reachability check ask for it.
#include <benchmark/benchmark.h>

#include "runtime/mp_grid.h"
#include "runtime/path.h"

namespace {

constexpr int cells = 121;
constexpr double size = 32;

enum class Walls { none, rows_with_gaps, maze };

int make_grid(Walls walls) {
    int g = gm::mp_grid_create(0, 0, cells, cells, size, size);
    for (int v = 0; v < cells; ++v)
        for (int h = 0; h < cells; ++h) {
            bool wall = false;
            switch (walls) {
            case Walls::none:
                break;
            case Walls::rows_with_gaps:   // every 12th row a wall with a door every 12 cells
                wall = v % 12 == 6 && h % 12 != 3;
                break;
            case Walls::maze:   // every 4th column a wall open at alternate ends
                wall = h % 4 == 2 && v != ((h / 4) % 2 == 0 ? cells - 1 : 0);
                break;
            }
            if (wall) gm::mp_grid_add_cell(g, h, v);
        }
    return g;
}

void corner_to_corner(benchmark::State& state, Walls walls, bool diag) {
    int g = make_grid(walls);
    int p = gm::path_add();
    const double a = size / 2, b = (cells - 1) * size + size / 2;
    for (auto _ : state) {
        bool found = gm::mp_grid_path(g, p, a, a, b, b, diag);
        benchmark::DoNotOptimize(found);
    }
    state.counters["points"] = gm::path_get_number(p);
    gm::path_delete(p);
    gm::mp_grid_destroy(g);
}

// As above, but a far cell changes before every query, so each one first works out again
// which cells are joined.
void corner_to_corner_after_a_change(benchmark::State& state, Walls walls, bool diag) {
    int g = make_grid(walls);
    int p = gm::path_add();
    const double a = size / 2, b = (cells - 1) * size + size / 2;
    bool block = true;
    for (auto _ : state) {
        if (block)
            gm::mp_grid_add_cell(g, cells - 1, 0);
        else
            gm::mp_grid_clear_cell(g, cells - 1, 0);
        block = !block;
        bool found = gm::mp_grid_path(g, p, a, a, b, b, diag);
        benchmark::DoNotOptimize(found);
    }
    gm::path_delete(p);
    gm::mp_grid_destroy(g);
}

// No route: the goal is walled in. Once the grid's joined regions are known this fails
// without a search.
void unreachable(benchmark::State& state) {
    int g = make_grid(Walls::none);
    const int goal = cells - 2;
    for (int d = -1; d <= 1; ++d)
        for (int e = -1; e <= 1; ++e)
            if (d != 0 || e != 0) gm::mp_grid_add_cell(g, goal + d, goal + e);
    int p = gm::path_add();
    const double a = size / 2, b = goal * size + size / 2;
    for (auto _ : state) {
        bool found = gm::mp_grid_path(g, p, a, a, b, b, true);
        benchmark::DoNotOptimize(found);
    }
    gm::path_delete(p);
    gm::mp_grid_destroy(g);
}

BENCHMARK_CAPTURE(corner_to_corner, open_straight, Walls::none, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(corner_to_corner, open_diagonal, Walls::none, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(corner_to_corner, walls_straight, Walls::rows_with_gaps, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(corner_to_corner, walls_diagonal, Walls::rows_with_gaps, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(corner_to_corner, maze_straight, Walls::maze, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(corner_to_corner, maze_diagonal, Walls::maze, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(corner_to_corner_after_a_change, walls_diagonal, Walls::rows_with_gaps, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(unreachable)->Unit(benchmark::kMicrosecond);

}  // namespace
