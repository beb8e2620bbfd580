#include "runtime/platform/triangle_union.h"

#include <algorithm>

#include "runtime/platform/triangle_edges.h"

namespace gm {

namespace {

// An edge between two corners, kept from its upper corner down; weight: +1 for each triangle
// that runs it downwards, -1 for each that runs it upwards.
struct Edge {
    uint64_t key = 0;   // the two indices, lesser first: the same edge of two triangles meets here
    Point top, bottom;
    int weight = 0;
};

// Where an edge crosses a row of pixel centres.
struct Crossing {
    int x = 0;        // the first pixel whose nudged centre lies right of the edge
    int weight = 0;
};

int64_t floor_div(int64_t a, int64_t b) {   // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The least x whose centre 2x + 1, nudged right, lies right of the edge, row by row down the
// edge from the row whose centre is at cy (fixed point): 2x + 1 >= the crossing. The crossing's
// quotient steps by a fixed quotient and remainder from one row to the next, so no row divides.
class EdgeWalk {
public:
    EdgeWalk(const Edge& e, int64_t cy) : dy_(e.bottom.y - e.top.y), top_x_(e.top.x) {
        const int64_t dx = e.bottom.x - e.top.x;
        const int64_t behind = -((cy - e.top.y) * dx);   // -(crossing - top.x) times dy
        q_ = floor_div(behind, dy_);
        r_ = behind - q_ * dy_;
        const int64_t per_row = (int64_t(1) << fraction_bits) * dx;
        step_q_ = floor_div(per_row, dy_);
        step_r_ = per_row - step_q_ * dy_;
    }
    int64_t first_right() const { return -floor_div(-(top_x_ - q_ - 1), 2); }
    void next_row() {
        q_ -= step_q_;
        r_ -= step_r_;
        if (r_ < 0) {
            --q_;
            r_ += dy_;
        }
    }

private:
    int64_t dy_, top_x_;
    int64_t q_ = 0, r_ = 0;             // floor and remainder of behind / dy
    int64_t step_q_ = 0, step_r_ = 0;   // the same for one row further down
};

}  // namespace

void triangle_union(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int width, int height,
                    std::vector<RowSpan>& out) {
    static std::vector<Edge> edges;
    edges.clear();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        int at[3] = {indices[i], indices[i + 1], indices[i + 2]};
        Point d[3] = {corner(vertices[static_cast<size_t>(at[0])]), corner(vertices[static_cast<size_t>(at[1])]),
                      corner(vertices[static_cast<size_t>(at[2])])};
        const int64_t area = cross(d[0], d[1], d[2].x, d[2].y);
        if (area == 0) continue;   // covers nothing
        if (area < 0) {
            std::swap(d[1], d[2]);
            std::swap(at[1], at[2]);
        }
        for (int k = 0; k < 3; ++k) {
            const Point a = d[k], b = d[(k + 1) % 3];
            // Centres sit on half rows, corners on whole ones: no centre lies on a level edge.
            if (a.y == b.y) continue;
            const uint32_t ia = static_cast<uint32_t>(at[k]), ib = static_cast<uint32_t>(at[(k + 1) % 3]);
            const uint64_t key = uint64_t(std::min(ia, ib)) << 32 | std::max(ia, ib);
            edges.push_back(a.y < b.y ? Edge{key, a, b, 1} : Edge{key, b, a, -1});
        }
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.key < b.key; });
    size_t kept = 0;
    for (size_t i = 0; i < edges.size();) {
        Edge e = edges[i];
        for (++i; i < edges.size() && edges[i].key == e.key; ++i) e.weight += edges[i].weight;
        if (e.weight != 0) edges[kept++] = e;
    }
    edges.resize(kept);

    // Rows whose centres lie strictly between an edge's ends: [top.y / 2, bottom.y / 2).
    auto rows_of = [&](const Edge& e, int& lo, int& hi) {
        lo = std::max(0, e.top.y >> fraction_bits);
        hi = std::min(height, e.bottom.y >> fraction_bits);
    };
    int row0 = height, row1 = 0;
    for (const Edge& e : edges) {
        int lo = 0, hi = 0;
        rows_of(e, lo, hi);
        if (lo >= hi) continue;
        row0 = std::min(row0, lo);
        row1 = std::max(row1, hi);
    }
    if (row0 >= row1) return;
    // The crossings bucketed by row.
    static std::vector<int> first;
    static std::vector<Crossing> crossings;
    first.assign(static_cast<size_t>(row1 - row0) + 1, 0);
    for (const Edge& e : edges) {
        int lo = 0, hi = 0;
        rows_of(e, lo, hi);
        for (int y = lo; y < hi; ++y) ++first[static_cast<size_t>(y - row0) + 1];
    }
    for (size_t r = 1; r < first.size(); ++r) first[r] += first[r - 1];
    crossings.resize(static_cast<size_t>(first.back()));
    static std::vector<int> fill;
    fill.assign(first.begin(), first.end() - 1);
    for (const Edge& e : edges) {
        int lo = 0, hi = 0;
        rows_of(e, lo, hi);
        if (lo >= hi) continue;
        EdgeWalk walk(e, (int64_t(lo) << fraction_bits) + 1);
        for (int y = lo; y < hi; ++y, walk.next_row())
            crossings[static_cast<size_t>(fill[static_cast<size_t>(y - row0)]++)] = {
                static_cast<int>(std::clamp<int64_t>(walk.first_right(), 0, width)), e.weight};
    }
    for (int y = row0; y < row1; ++y) {
        Crossing* begin = crossings.data() + first[static_cast<size_t>(y - row0)];
        Crossing* end = crossings.data() + first[static_cast<size_t>(y - row0) + 1];
        std::sort(begin, end, [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        // Pixels are covered where the outline winds round them.
        int winding = 0, from = 0;
        for (Crossing* c = begin; c != end;) {
            const int x = c->x;
            const bool was_in = winding != 0;
            for (; c != end && c->x == x; ++c) winding += c->weight;
            const bool in = winding != 0;
            if (!was_in && in) from = x;
            else if (was_in && !in && from < x) out.push_back({y, from, x});
        }
    }
}

}  // namespace gm
