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

// True when a should leave the open heap after b (std heaps keep the largest on top). An
// object rather than a function, so the heap operations inline it.
struct Later {
    bool operator()(const OpenEntry& a, const OpenEntry& b) const {
        if (a.f != b.f) return a.f > b.f;
        if (a.h != b.h) return a.h > b.h;
        return a.cell > b.cell;
    }
};

// Cells are stored with a ring of blocked cells around the grid, so the search never checks
// bounds: a neighbour is a fixed offset from its cell.
struct Grid {
    double left = 0, top = 0, cellw = 1, cellh = 1;
    int hcells = 0, vcells = 0;
    int stride = 0;   // hcells + 2
    std::vector<uint8_t> blocked;
    // Search scratch, kept between searches. A cell's cost and parent are valid only while
    // its mark is this search's base (reached) or base + 1 (finished), so nothing is cleared
    // per search.
    std::vector<int64_t> cost;
    std::vector<int32_t> parent;
    std::vector<uint32_t> mark;
    std::vector<OpenEntry> open;
    std::vector<int32_t> route;
    uint32_t base = 0;
    // Which free cells join through side neighbours; a diagonal step needs both side cells
    // free, so these regions decide whether any route exists, and an unreachable goal fails
    // without a search. Relabelled on the first search after a cell changes.
    std::vector<int32_t> region;
    bool regions_current = false;

    bool inside(int h, int v) const { return h >= 0 && h < hcells && v >= 0 && v < vcells; }
    int index(int h, int v) const { return (v + 1) * stride + h + 1; }
    int column(int index) const { return index % stride - 1; }
    int row(int index) const { return index / stride - 1; }
    bool free_at(int h, int v) const { return inside(h, v) && !blocked[index(h, v)]; }

    void shape(int w, int h) {
        hcells = w;
        vcells = h;
        stride = w + 2;
        blocked.assign(static_cast<size_t>(stride) * (h + 2), 1);
        clear_inside();
    }
    void clear_inside() {
        for (int v = 0; v < vcells; ++v)
            std::fill_n(blocked.begin() + index(0, v), hcells, uint8_t{0});
        regions_current = false;
    }
    void set(int h, int v, bool block) {
        uint8_t& cell = blocked[index(h, v)];
        if (cell != block) {
            cell = block;
            regions_current = false;
        }
    }
};

HandleTable<Grid>& grids() {
    static HandleTable<Grid> table("mp_grid");
    return table;
}

Grid* get(int grid, const char* caller) { return grids().get(grid, caller); }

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
        for (int h = h1; h <= h2; ++h) g->set(h, v, block);
}

void set_cell(int grid, int h, int v, bool block, const char* caller) {
    Grid* g = get(grid, caller);
    if (g && g->inside(h, v)) g->set(h, v, block);
}

int64_t estimate(int h, int v, int gh, int gv, bool diag) {
    int64_t dx = std::abs(h - gh), dy = std::abs(v - gv);
    if (!diag) return (dx + dy) * straight_cost;
    int64_t lo = std::min(dx, dy), hi = std::max(dx, dy);
    return lo * diagonal_cost + (hi - lo) * straight_cost;
}

void next_search(Grid& g) {
    const size_t n = g.blocked.size();
    if (g.cost.size() != n) {
        g.cost.resize(n);
        g.parent.resize(n);
        g.mark.assign(n, 0);
        g.base = 0;
    }
    g.base += 2;
    if (g.base == 0) {   // the marks wrapped: forget every old one
        std::fill(g.mark.begin(), g.mark.end(), 0);
        g.base = 2;
    }
    g.open.clear();
}

// Flood-fills each region of side-joined free cells with its own number.
void label_regions(Grid& g) {
    g.region.assign(g.blocked.size(), -1);
    std::vector<int32_t>& frontier = g.route;   // free between searches
    const int sides[] = {1, -1, g.stride, -g.stride};
    int32_t next_region = 0;
    for (int v = 0; v < g.vcells; ++v)
        for (int h = 0; h < g.hcells; ++h) {
            const int seed = g.index(h, v);
            if (g.blocked[seed] || g.region[seed] >= 0) continue;
            g.region[seed] = next_region;
            frontier.assign(1, seed);
            while (!frontier.empty()) {
                const int cell = frontier.back();
                frontier.pop_back();
                for (int d : sides)
                    if (!g.blocked[cell + d] && g.region[cell + d] < 0) {
                        g.region[cell + d] = next_region;
                        frontier.push_back(cell + d);
                    }
            }
            ++next_region;
        }
    g.regions_current = true;
}

bool joined(Grid& g, int a, int b) {
    if (!g.regions_current) label_regions(g);
    return g.region[a] == g.region[b];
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
    const uint32_t reached = g.base, finished = g.base + 1;
    const int start = g.index(sh, sv), target = g.index(th, tv);
    g.cost[start] = 0;
    g.parent[start] = -1;
    g.mark[start] = reached;
    const int64_t h0 = estimate(sh, sv, th, tv, diag);
    g.open.push_back({h0, h0, start});

    while (!g.open.empty()) {
        std::pop_heap(g.open.begin(), g.open.end(), Later{});
        const int cell = g.open.back().cell;
        g.open.pop_back();
        if (g.mark[cell] == finished) continue;   // an older, dearer entry of a finished cell
        g.mark[cell] = finished;
        if (cell == target) return true;
        const int h = g.column(cell), v = g.row(cell);
        for (int i = 0; i < step_count; ++i) {
            const Step& s = steps[i];
            const int next = cell + s.dv * g.stride + s.dh;
            if (g.blocked[next] || g.mark[next] == finished) continue;
            // No cutting a corner: both cells beside a diagonal step must be free.
            if (s.dh != 0 && s.dv != 0 &&
                (g.blocked[cell + s.dh] || g.blocked[cell + s.dv * g.stride]))
                continue;
            const int64_t c = g.cost[cell] + s.cost;
            if (g.mark[next] == reached && g.cost[next] <= c) continue;
            g.mark[next] = reached;
            g.cost[next] = c;
            g.parent[next] = cell;
            const int64_t est = estimate(h + s.dh, v + s.dv, th, tv, diag);
            g.open.push_back({c + est, est, next});
            std::push_heap(g.open.begin(), g.open.end(), Later{});
        }
    }
    return false;
}

}  // namespace

int mp_grid_create(real left, real top, int hcells, int vcells, real cellwidth, real cellheight) {
    if (hcells <= 0 || vcells <= 0 || !(cellwidth.v > 0) || !(cellheight.v > 0)) {
        show_debug_message("mp_grid_create: a grid needs at least one cell of positive size (got " +
                        std::to_string(hcells) + " by " + std::to_string(vcells) + ")");
        return -1;
    }
    if (static_cast<int64_t>(hcells) * vcells > max_cells) {
        show_debug_message("mp_grid_create: " + std::to_string(hcells) + " by " +
                        std::to_string(vcells) + " cells is more than a grid can hold");
        return -1;
    }
    Grid g;
    g.left = left.v;
    g.top = top.v;
    g.cellw = cellwidth.v;
    g.cellh = cellheight.v;
    g.shape(hcells, vcells);
    return grids().add(std::move(g), "mp_grid_create");
}

void mp_grid_destroy(int grid) {
    grids().take(grid, "mp_grid_destroy");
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

namespace {

// The part of a width by height block from cell (h, v) that lies inside the grid, a row at a
// time: fn(first cell of the row's run in the grid, its index in the block, the run's length).
template <class Row>
void each_row_inside(const Grid& g, int h, int v, int width, int height, Row fn) {
    const int64_t h1 = std::max<int64_t>(h, 0), h2 = std::min<int64_t>(int64_t{h} + width, g.hcells);
    const int64_t v1 = std::max<int64_t>(v, 0), v2 = std::min<int64_t>(int64_t{v} + height, g.vcells);
    for (int64_t row = v1; row < v2 && h1 < h2; ++row)
        fn(static_cast<size_t>(g.index(static_cast<int>(h1), static_cast<int>(row))),
           static_cast<size_t>((row - v) * width + (h1 - h)), static_cast<size_t>(h2 - h1));
}

}  // namespace

void mp_grid_add_cells(int grid, int h, int v, int width, int height, const bool* add) {
    Grid* g = get(grid, "mp_grid_add_cells");
    if (!g) return;
    uint8_t grown = 0;
    each_row_inside(*g, h, v, width, height, [&](size_t cell, size_t flag, size_t count) {
        // The flags are never the grid's own cells: told so, the compiler runs the row in vector lanes.
        uint8_t* __restrict cells = g->blocked.data() + cell;
        const bool* __restrict flags = add + flag;
        for (size_t k = 0; k < count; ++k) {
            const uint8_t block = flags[k];
            grown |= block & ~cells[k];
            cells[k] |= block;
        }
    });
    if (grown) g->regions_current = false;
}

void mp_grid_clear_cells(int grid, int h, int v, int width, int height) {
    Grid* g = get(grid, "mp_grid_clear_cells");
    if (!g) return;
    bool changed = false;
    each_row_inside(*g, h, v, width, height, [&](size_t cell, size_t, size_t count) {
        const auto run = g->blocked.begin() + static_cast<std::ptrdiff_t>(cell);
        changed |= std::find(run, run + static_cast<std::ptrdiff_t>(count), uint8_t{1}) != run + static_cast<std::ptrdiff_t>(count);
        std::fill_n(run, count, uint8_t{0});
    });
    if (changed) g->regions_current = false;
}

std::vector<unsigned char> mp_grid_blocked_cells(int grid) {
    std::vector<unsigned char> cells;
    Grid* g = get(grid, "mp_grid_blocked_cells");
    if (!g) return cells;
    cells.reserve(static_cast<size_t>(g->hcells) * g->vcells);
    for (int v = 0; v < g->vcells; ++v)
        cells.insert(cells.end(), g->blocked.begin() + g->index(0, v), g->blocked.begin() + g->index(0, v) + g->hcells);
    return cells;
}

void mp_grid_add_rectangle(int grid, real x1, real y1, real x2, real y2) {
    set_rectangle(grid, x1, y1, x2, y2, true, "mp_grid_add_rectangle");
}

void mp_grid_clear_rectangle(int grid, real x1, real y1, real x2, real y2) {
    set_rectangle(grid, x1, y1, x2, y2, false, "mp_grid_clear_rectangle");
}

void mp_grid_clear_all(int grid) {
    if (Grid* g = get(grid, "mp_grid_clear_all")) g->clear_inside();
}

bool mp_grid_path(int grid, int path, real xstart, real ystart, real xgoal, real ygoal,
                  bool allowdiag) {
    Grid* g = get(grid, "mp_grid_path");
    if (!g) return false;
    if (!path_exists(path)) {
        show_debug_message("mp_grid_path: path " + std::to_string(path) + " does not exist");
        return false;
    }
    path_clear_points(path);
    const int sh = cell_of(xstart.v, g->left, g->cellw, g->hcells);
    const int sv = cell_of(ystart.v, g->top, g->cellh, g->vcells);
    const int th = cell_of(xgoal.v, g->left, g->cellw, g->hcells);
    const int tv = cell_of(ygoal.v, g->top, g->cellh, g->vcells);
    if (!g->free_at(sh, sv) || !g->free_at(th, tv)) return false;
    if (!joined(*g, g->index(sh, sv), g->index(th, tv))) return false;
    if (!search(*g, sh, sv, th, tv, allowdiag)) return false;

    g->route.clear();
    for (int c = g->parent[g->index(th, tv)]; c >= 0 && c != g->index(sh, sv); c = g->parent[c])
        g->route.push_back(c);
    path_add_point(path, xstart, ystart, 100);
    for (auto it = g->route.rbegin(); it != g->route.rend(); ++it) {
        const int h = g->column(*it), v = g->row(*it);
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

void mp_grid_destroy_run_owned() {
    for (int id : grids().run_owned())
        if (mp_grid_exists(id)) mp_grid_destroy(id);   // a nested one may have gone with its owner
}

}  // namespace gm
