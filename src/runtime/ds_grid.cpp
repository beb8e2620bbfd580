/*
 * Keeps each grid as a width, a height and one run of cells, found through its handle in a shared
 * table. Calls that work on an existing grid look it up first and give up when there is none, then
 * hold coordinates against the size before turning them into an index. Resizing and sorting build
 * new cells and move them in at the end, so the old ones can be read throughout. Width times
 * height must match the number of cells whenever a call returns.
 */
#include "runtime/ds_grid.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "runtime/console.h"
#include "runtime/handle_table.h"
#include "runtime/ds_grid_cells.h"
#include "runtime/ds_sort_order.h"

namespace gm {

namespace {

struct Grid {
    int width = 0;
    int height = 0;
    GridCells cells;   // row after row

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Widened before multiplying, so the index of a large grid isn't worked out in int. In a grid
    // 4 wide, (1, 2) is 2 * 4 + 1 = 9. The result means something only for a cell that passes
    // inside.
    size_t at(int x, int y) const { return static_cast<size_t>(y) * width + x; }
};

HandleTable<Grid>& grids() {
    static HandleTable<Grid> table("grid");
    return table;
}

// A negative size is reported and taken as 0.
int checked_size(int n, const char* caller) {
    if (n >= 0) return n;
    show_debug_message(std::string(caller) + ": negative grid size " + std::to_string(n) +
                       " taken as 0");
    return 0;
}

void report_outside(const char* caller, int grid, int x, int y) {
    show_debug_message(std::string(caller) + ": cell (" + std::to_string(x) + ", " +
                       std::to_string(y) + ") is outside grid " + std::to_string(grid));
}

}  // namespace

int ds_grid_create(int width, int height) {
    width = checked_size(width, "ds_grid_create");
    height = checked_size(height, "ds_grid_create");
    int id = grids().create("ds_grid_create");
    if (Grid* g = grids().find(id)) {
        g->width = width;
        g->height = height;
        // Both sizes are at least 0 by now; a negative one would turn into a huge count in the
        // cast.
        g->cells = GridCells(static_cast<size_t>(width) * height);
    }
    return id;
}

void ds_grid_destroy(int grid) { grids().take(grid, "ds_grid_destroy"); }

bool ds_grid_exists(int grid) { return grids().find(grid) != nullptr; }

int ds_grid_width(int grid) {
    const Grid* g = grids().get(grid, "ds_grid_width");
    return g ? g->width : 0;
}

int ds_grid_height(int grid) {
    const Grid* g = grids().get(grid, "ds_grid_height");
    return g ? g->height : 0;
}

void ds_grid_resize(int grid, int width, int height) {
    Grid* g = grids().get(grid, "ds_grid_resize");
    if (!g) return;
    width = checked_size(width, "ds_grid_resize");
    height = checked_size(height, "ds_grid_resize");
    GridCells cells(static_cast<size_t>(width) * height);
    for (int y = 0; y < std::min(height, g->height); ++y) {
        for (int x = 0; x < std::min(width, g->width); ++x) {
            // The target index uses the new width and g->at the old one, so the grid's own width
            // may change only after the loop. Widening from 3 to 4 moves (0, 1) from index 3 to 4.
            cells.set(static_cast<size_t>(y) * width + x, g->cells.get(g->at(x, y)));
        }
    }
    g->width = width;
    g->height = height;
    g->cells = std::move(cells);
}

void ds_grid_clear(int grid, const Value& v) {
    if (Grid* g = grids().get(grid, "ds_grid_clear")) g->cells.fill(v);
}

Value ds_grid_get(int grid, int x, int y) {
    Grid* g = grids().get(grid, "ds_grid_get");
    // Unlike a write, a read outside the grid puts no line on the console.
    if (!g || !g->inside(x, y)) return Value();
    return g->cells.get(g->at(x, y));
}

void ds_grid_set(int grid, int x, int y, const Value& v) {
    Grid* g = grids().get(grid, "ds_grid_set");
    if (!g) return;
    if (!g->inside(x, y)) {
        report_outside("ds_grid_set", grid, x, y);
        return;
    }
    g->cells.set(g->at(x, y), v);
}

namespace {

// Numbers go in as one run, which lets the cells store them in bulk; values go in one by one, as
// each may need another form.
void set_run(GridCells& to, size_t first, const real* from, size_t count) { to.set_numbers(first, from, count); }
void set_run(GridCells& to, size_t first, const Value* from, size_t count) {
    for (size_t k = 0; k < count; ++k) to.set(first + k, from[k]);
}

// A block is mostly read from memory nothing has touched for a while: every line of it is
// asked for at once, so the reads overlap in place of waiting one after another.
template <class Cell>
void read_ahead(const Cell* cells, size_t count) {
    const char* bytes = reinterpret_cast<const char*>(cells);
    for (size_t offset = 0; offset < count * sizeof(Cell); offset += 64) __builtin_prefetch(bytes + offset);
}

// A width by height block, row after row, from (x, y), with the grid looked up once.
template <class Cell>
void set_block(const char* caller, int grid, int x, int y, int width, int height, const Cell* cells) {
    Grid* g = grids().get(grid, caller);
    if (!g) return;
    // With two opposite corners inside, the whole block is, so the rows need no check of their
    // own. An empty block fails here too and then passes through the loops below without a step.
    if (width > 0 && height > 0 && g->inside(x, y) && g->inside(x + width - 1, y + height - 1)) {
        read_ahead(cells, static_cast<size_t>(width) * height);
        for (int row = 0; row < height; ++row)
            set_run(g->cells, g->at(x, y + row), cells + static_cast<size_t>(row) * width, static_cast<size_t>(width));
        return;
    }
    // Part of the block may lie outside: the cells inside are still set, and each of the others
    // gets its own console line.
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const Cell& c = cells[static_cast<size_t>(row) * width + col];
            if (g->inside(x + col, y + row)) {
                g->cells.set(g->at(x + col, y + row), Value(c));
            } else {
                report_outside(caller, grid, x + col, y + row);
            }
        }
    }
}

}  // namespace

void ds_grid_set_numbers(int grid, int x, int y, int width, int height, const real* numbers) {
    set_block("ds_grid_set_numbers", grid, x, y, width, height, numbers);
}

void ds_grid_set_values(int grid, int x, int y, int width, int height, const Value* values) {
    set_block("ds_grid_set_values", grid, x, y, width, height, values);
}

void ds_grid_set_cells(int grid, const GridCells& cells) {
    Grid* g = grids().get(grid, "ds_grid_set_cells");
    if (!g) return;
    // Only the counts are compared, so the cells of a 2 by 6 grid fit a 3 by 4 one and are then
    // read in rows of this grid's width.
    if (cells.size() != g->cells.size()) {
        show_debug_message("ds_grid_set_cells: " + std::to_string(cells.size()) + " cells for grid " +
                           std::to_string(grid) + " of " + std::to_string(g->cells.size()));
        return;
    }
    g->cells = cells;
}

void ds_grid_add(int grid, int x, int y, const Value& v) {
    Grid* g = grids().get(grid, "ds_grid_add");
    if (!g) return;
    if (!g->inside(x, y)) {
        report_outside("ds_grid_add", grid, x, y);
        return;
    }
    // The cell's type decides: a text gets v as text at its end, two numbers are added, and any
    // other pair leaves just v.
    const Value c = g->cells.get(g->at(x, y));
    if (c.is_string()) {
        g->cells.set(g->at(x, y), Value(c.as_string() + string(v)));
    } else if (c.is_number() && v.is_number()) {
        g->cells.set(g->at(x, y), Value(c.as_real() + v.as_real()));
    } else {
        g->cells.set(g->at(x, y), v);   // a text (or anything else) added to a number takes its place
    }
}

void ds_grid_set_region(int grid, int x1, int y1, int x2, int y2, const Value& v) {
    Grid* g = grids().get(grid, "ds_grid_set_region");
    if (!g) return;
    // The corners may come in any order, but the loops need the smaller first.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (!g->inside(x1, y1) || !g->inside(x2, y2)) {
        show_debug_message("ds_grid_set_region: region (" + std::to_string(x1) + ", " +
                           std::to_string(y1) + ") to (" + std::to_string(x2) + ", " +
                           std::to_string(y2) + ") reaches outside grid " +
                           std::to_string(grid) + "; only the cells inside are set");
    }
    // Clamped to the grid: x from -1 to 1 sets columns 0 and 1, and a region wholly outside gives
    // an empty range.
    for (int y = std::max(y1, 0); y <= std::min(y2, g->height - 1); ++y) {
        for (int x = std::max(x1, 0); x <= std::min(x2, g->width - 1); ++x) g->cells.set(g->at(x, y), v);
    }
}

void ds_grid_sort(int grid, int column, bool ascending) {
    Grid* g = grids().get(grid, "ds_grid_sort");
    if (!g) return;
    if (column < 0 || column >= g->width) {
        show_debug_message("ds_grid_sort: column " + std::to_string(column) +
                           " is outside grid " + std::to_string(grid));
        return;
    }
    // Sorts row numbers rather than rows, with each key read just once beforehand: keys 3, 1, 2
    // give the order 1, 2, 0.
    std::vector<int> rows(static_cast<size_t>(g->height));
    std::iota(rows.begin(), rows.end(), 0);
    std::vector<Value> keys;
    keys.reserve(rows.size());
    for (int row : rows) keys.push_back(g->cells.get(g->at(column, row)));
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        const Value& va = keys[static_cast<size_t>(a)];
        const Value& vb = keys[static_cast<size_t>(b)];
        // Descending swaps the operands instead of reversing the result, so rows with equal keys
        // keep their order either way.
        return ascending ? ds_sort_before(va, vb) : ds_sort_before(vb, va);
    });
    // Fresh cells begin in the byte form, so a grid that no longer holds any large values can come
    // out smaller.
    GridCells sorted(g->cells.size());
    size_t to = 0;
    for (int row : rows) {
        for (int x = 0; x < g->width; ++x) sorted.set(to++, g->cells.get(g->at(x, row)));
    }
    g->cells = std::move(sorted);
}

int ds_grid_count() { return grids().count(); }

void ds_grid_destroy_run_owned() {
    for (int id : grids().run_owned())
        if (ds_grid_exists(id)) ds_grid_destroy(id);   // a nested one may have gone with its owner
}

}  // namespace gm
