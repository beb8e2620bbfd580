#include "runtime/mp_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/handle_table.h"
#include "runtime/path.h"

namespace gm {
namespace {

// Step costs in fixed point, so that equal routes cost exactly the same and ties are broken
// by the rules below rather than by rounding.
constexpr int64_t straight_cost = 1'000'000;
constexpr int64_t diagonal_cost = 1'414'214;
// Cells are numbered with an int; this also keeps a mistaken size from exhausting memory.
constexpr int64_t max_cells = int64_t{1} << 26;

struct OpenEntry {
    int64_t f;   // cost so far plus estimate
    int64_t h;   // estimate alone: among equal f, the one nearer the goal goes first
    int32_t cell;
};

// True when a should leave the open heap after b (std heaps keep the largest on top).
bool later(const OpenEntry& a, const OpenEntry& b) {
    if (a.f != b.f) return a.f > b.f;
    if (a.h != b.h) return a.h > b.h;
    return a.cell > b.cell;
}

struct Grid {
    double left = 0, top = 0, cellw = 1, cellh = 1;
    int hcells = 0, vcells = 0;
    std::vector<uint8_t> blocked;
    // Search scratch, kept between searches: a cell's cost and parent are valid only when its
    // stamp equals the current search number, so nothing is cleared per search.
    std::vector<int64_t> cost;
    std::vector<int32_t> parent;
    std::vector<uint32_t> seen;
    std::vector<uint32_t> done;
    std::vector<OpenEntry> open;
    std::vector<int32_t> route;
    uint32_t search = 0;

    bool inside(int h, int v) const { return h >= 0 && h < hcells && v >= 0 && v < vcells; }
    int index(int h, int v) const { return v * hcells + h; }
    bool free_at(int h, int v) const { return inside(h, v) && !blocked[index(h, v)]; }
};

HandleTable<Grid>& grids() {
    static HandleTable<Grid> table;
    return table;
}

Grid* get(int grid, const char* caller) { return grids().get(grid, caller, "mp_grid"); }

// The cell column (or row) holding a room coordinate; -1 or n when it lies outside 0..n-1.
int cell_of(double coord, double origin, double size, int n) {
    double c = std::floor((coord - origin) / size);
    if (!(c >= 0)) return -1;   // also catches NaN
    if (c >= n) return n;
    return static_cast<int>(c);
}

void set_rectangle(int grid, real x1, real y1, real x2, real y2, bool block, const char* caller) {
    Grid* g = get(grid, caller);
    if (!g) return;
    int h1 = cell_of(std::min(x1.v, x2.v), g->left, g->cellw, g->hcells);
    int h2 = cell_of(std::max(x1.v, x2.v), g->left, g->cellw, g->hcells);
    int v1 = cell_of(std::min(y1.v, y2.v), g->top, g->cellh, g->vcells);
    int v2 = cell_of(std::max(y1.v, y2.v), g->top, g->cellh, g->vcells);
    h1 = std::max(h1, 0);
    v1 = std::max(v1, 0);
    h2 = std::min(h2, g->hcells - 1);
    v2 = std::min(v2, g->vcells - 1);
    for (int v = v1; v <= v2; ++v)
        for (int h = h1; h <= h2; ++h) g->blocked[g->index(h, v)] = block;
}

void set_cell(int grid, int h, int v, bool block, const char* caller) {
    Grid* g = get(grid, caller);
    if (g && g->inside(h, v)) g->blocked[g->index(h, v)] = block;
}

int64_t estimate(int h, int v, int gh, int gv, bool diag) {
    int64_t dx = std::abs(h - gh), dy = std::abs(v - gv);
    if (!diag) return (dx + dy) * straight_cost;
    int64_t lo = std::min(dx, dy), hi = std::max(dx, dy);
    return lo * diagonal_cost + (hi - lo) * straight_cost;
}

void next_search(Grid& g) {
    size_t n = g.blocked.size();
    if (g.cost.size() != n) {
        g.cost.resize(n);
        g.parent.resize(n);
        g.seen.assign(n, 0);
        g.done.assign(n, 0);
    }
    if (++g.search == 0) {   // the stamps wrapped: forget every old one
        std::fill(g.seen.begin(), g.seen.end(), 0);
        std::fill(g.done.begin(), g.done.end(), 0);
        g.search = 1;
    }
    g.open.clear();
}

// A* from cell s to cell t; true when t was reached, with parents leading back to s.
bool search(Grid& g, int sh, int sv, int th, int tv, bool diag) {
    struct Step {
        int dh, dv;
        int64_t cost;
    };
    static constexpr Step steps[] = {
        {1, 0, straight_cost},  {-1, 0, straight_cost}, {0, 1, straight_cost},
        {0, -1, straight_cost}, {1, 1, diagonal_cost},  {-1, 1, diagonal_cost},
        {1, -1, diagonal_cost}, {-1, -1, diagonal_cost},
    };
    const int step_count = diag ? 8 : 4;

    next_search(g);
    const uint32_t now = g.search;
    const int start = g.index(sh, sv), target = g.index(th, tv);
    g.cost[start] = 0;
    g.parent[start] = -1;
    g.seen[start] = now;
    int64_t h0 = estimate(sh, sv, th, tv, diag);
    g.open.push_back({h0, h0, start});

    while (!g.open.empty()) {
        std::pop_heap(g.open.begin(), g.open.end(), later);
        const int cell = g.open.back().cell;
        g.open.pop_back();
        if (g.done[cell] == now) continue;   // an older, dearer entry of a finished cell
        g.done[cell] = now;
        if (cell == target) return true;
        const int h = cell % g.hcells, v = cell / g.hcells;
        for (int i = 0; i < step_count; ++i) {
            const Step& s = steps[i];
            const int nh = h + s.dh, nv = v + s.dv;
            if (!g.free_at(nh, nv)) continue;
            // No cutting a corner: both cells beside a diagonal step must be free.
            if (s.dh != 0 && s.dv != 0 && (!g.free_at(nh, v) || !g.free_at(h, nv))) continue;
            const int next = g.index(nh, nv);
            if (g.done[next] == now) continue;
            const int64_t c = g.cost[cell] + s.cost;
            if (g.seen[next] == now && g.cost[next] <= c) continue;
            g.seen[next] = now;
            g.cost[next] = c;
            g.parent[next] = cell;
            const int64_t est = estimate(nh, nv, th, tv, diag);
            g.open.push_back({c + est, est, next});
            std::push_heap(g.open.begin(), g.open.end(), later);
        }
    }
    return false;
}

}  // namespace

int mp_grid_create(real left, real top, int hcells, int vcells, real cellwidth, real cellheight) {
    if (hcells <= 0 || vcells <= 0 || !(cellwidth.v > 0) || !(cellheight.v > 0)) {
        runtime_warning("mp_grid_create: a grid needs at least one cell of positive size (got " +
                        std::to_string(hcells) + " by " + std::to_string(vcells) + ")");
        return -1;
    }
    if (static_cast<int64_t>(hcells) * vcells > max_cells) {
        runtime_warning("mp_grid_create: " + std::to_string(hcells) + " by " +
                        std::to_string(vcells) + " cells is more than a grid can hold");
        return -1;
    }
    Grid g;
    g.left = left.v;
    g.top = top.v;
    g.cellw = cellwidth.v;
    g.cellh = cellheight.v;
    g.hcells = hcells;
    g.vcells = vcells;
    g.blocked.assign(static_cast<size_t>(hcells) * vcells, 0);
    return grids().add(std::move(g));
}

void mp_grid_destroy(int grid) {
    if (!grids().remove(grid))
        runtime_warning("mp_grid_destroy: mp_grid " + std::to_string(grid) + " does not exist");
}

bool mp_grid_exists(int grid) { return grids().find(grid) != nullptr; }

void mp_grid_add_cell(int grid, int h, int v) { set_cell(grid, h, v, true, "mp_grid_add_cell"); }

void mp_grid_clear_cell(int grid, int h, int v) {
    set_cell(grid, h, v, false, "mp_grid_clear_cell");
}

int mp_grid_get_cell(int grid, int h, int v) {
    Grid* g = get(grid, "mp_grid_get_cell");
    if (!g || !g->inside(h, v)) return -1;
    return g->blocked[g->index(h, v)] ? -1 : 0;
}

void mp_grid_add_rectangle(int grid, real x1, real y1, real x2, real y2) {
    set_rectangle(grid, x1, y1, x2, y2, true, "mp_grid_add_rectangle");
}

void mp_grid_clear_rectangle(int grid, real x1, real y1, real x2, real y2) {
    set_rectangle(grid, x1, y1, x2, y2, false, "mp_grid_clear_rectangle");
}

void mp_grid_clear_all(int grid) {
    if (Grid* g = get(grid, "mp_grid_clear_all"))
        std::fill(g->blocked.begin(), g->blocked.end(), 0);
}

bool mp_grid_path(int grid, int path, real xstart, real ystart, real xgoal, real ygoal,
                  bool allowdiag) {
    Grid* g = get(grid, "mp_grid_path");
    if (!g) return false;
    if (!path_exists(path)) {
        runtime_warning("mp_grid_path: path " + std::to_string(path) + " does not exist");
        return false;
    }
    path_clear_points(path);
    const int sh = cell_of(xstart.v, g->left, g->cellw, g->hcells);
    const int sv = cell_of(ystart.v, g->top, g->cellh, g->vcells);
    const int th = cell_of(xgoal.v, g->left, g->cellw, g->hcells);
    const int tv = cell_of(ygoal.v, g->top, g->cellh, g->vcells);
    if (!g->free_at(sh, sv) || !g->free_at(th, tv)) return false;
    if (!search(*g, sh, sv, th, tv, allowdiag)) return false;

    g->route.clear();
    for (int c = g->parent[g->index(th, tv)]; c >= 0 && c != g->index(sh, sv); c = g->parent[c])
        g->route.push_back(c);
    path_add_point(path, xstart, ystart, 100);
    for (auto it = g->route.rbegin(); it != g->route.rend(); ++it) {
        const int h = *it % g->hcells, v = *it / g->hcells;
        path_add_point(path, g->left + (h + 0.5) * g->cellw, g->top + (v + 0.5) * g->cellh, 100);
    }
    path_add_point(path, xgoal, ygoal, 100);
    return true;
}

real mp_grid_get_left(int grid) {
    Grid* g = get(grid, "mp_grid_get_left");
    return g ? g->left : 0.0;
}

real mp_grid_get_top(int grid) {
    Grid* g = get(grid, "mp_grid_get_top");
    return g ? g->top : 0.0;
}

int mp_grid_get_hcells(int grid) {
    Grid* g = get(grid, "mp_grid_get_hcells");
    return g ? g->hcells : 0;
}

int mp_grid_get_vcells(int grid) {
    Grid* g = get(grid, "mp_grid_get_vcells");
    return g ? g->vcells : 0;
}

real mp_grid_get_cellwidth(int grid) {
    Grid* g = get(grid, "mp_grid_get_cellwidth");
    return g ? g->cellw : 0.0;
}

real mp_grid_get_cellheight(int grid) {
    Grid* g = get(grid, "mp_grid_get_cellheight");
    return g ? g->cellh : 0.0;
}

int mp_grid_count() { return grids().count(); }

}  // namespace gm
