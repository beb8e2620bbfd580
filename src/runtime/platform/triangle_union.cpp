#include "runtime/platform/triangle_union.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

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

int64_t floor_div(int64_t a, int64_t b) {   // b > 0
    // Most edges are short: a 32-bit division is several times quicker.
    if (a == static_cast<int32_t>(a) && b == static_cast<int32_t>(b)) {
        const int32_t a32 = static_cast<int32_t>(a), b32 = static_cast<int32_t>(b);
        const int32_t q = a32 / b32;
        return q - ((a32 % b32 != 0) & (a32 < 0));
    }
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The least x whose centre 2x + 1, nudged right, lies right of the edge, row by row down the
// edge from the row whose centre is at cy (fixed point): 2x + 1 >= the crossing. The crossing's
// quotient steps by a fixed quotient and remainder from one row to the next, so no row divides.
class EdgeWalk {
public:
    EdgeWalk(const Edge& e, int64_t cy) : dy_(e.bottom.y - e.top.y), top_x_(e.top.x) {
        static_assert(fraction_bits == 1, "one row down is two steps of the fixed point");
        const int64_t dx = e.bottom.x - e.top.x;
        // dx = whole dy + part, and so both quotients below from one division.
        const int64_t whole = floor_div(dx, dy_), part = dx - whole * dy_;
        step_q_ = 2 * whole + (2 * part >= dy_);
        step_r_ = 2 * part - (2 * part >= dy_ ? dy_ : 0);
        const int64_t below = cy - e.top.y;   // odd: corners on whole pixels, centres between
        if (below == 1) {   // the edge's own first row: behind is -dx
            q_ = -whole - (part != 0);
            r_ = part != 0 ? dy_ - part : 0;
        } else {
            const int64_t behind = -(below * dx);   // -(crossing - top.x) times dy
            q_ = floor_div(behind, dy_);
            r_ = behind - q_ * dy_;
        }
    }
    // The ceiling of (top.x - q - 1) / 2.
    int64_t first_right() const { return (top_x_ - q_) >> 1; }
    void next_row() {
        q_ -= step_q_;
        r_ -= step_r_;
        const int64_t borrow = r_ >> 63;   // -1 when the remainder fell below zero: no branch to mispredict
        q_ += borrow;
        r_ += dy_ & borrow;
    }

private:
    int64_t dy_, top_x_;
    int64_t q_ = 0, r_ = 0;             // floor and remainder of behind / dy
    int64_t step_q_ = 0, step_r_ = 0;   // the same for one row further down
};

// Edges met again (the same two indices) add their weights: a table open-addressed by the
// pair, whose slots are stamped with the call that filled them, so it is never cleared.
class EdgeTable {
public:
    void begin(size_t edges) {
        size_t size = 16;
        while (size < 2 * edges) size *= 2;
        if (slots_.size() < size) {
            slots_.assign(size, {});
            stamp_ = 0;
        }
        mask_ = size - 1;
        if (++stamp_ == 0) {   // wrapped round: no slot may look filled
            std::fill(slots_.begin(), slots_.end(), Slot{});
            stamp_ = 1;
        }
        edges_.clear();
    }
    void add(const Edge& e) {
        size_t at = static_cast<size_t>((e.key * 0x9E3779B97F4A7C15ull) >> 40) & mask_;
        for (;; at = (at + 1) & mask_) {
            Slot& slot = slots_[at];
            if (slot.stamp != stamp_) {
                slot = {e.key, static_cast<int>(edges_.size()), stamp_};
                edges_.push_back(e);
                return;
            }
            if (slot.key == e.key) {
                edges_[static_cast<size_t>(slot.edge)].weight += e.weight;
                return;
            }
        }
    }
    std::vector<Edge>& edges() { return edges_; }

private:
    struct Slot {
        uint64_t key = 0;
        int edge = 0;
        uint32_t stamp = 0;
    };
    std::vector<Slot> slots_;
    std::vector<Edge> edges_;
    size_t mask_ = 0;
    uint32_t stamp_ = 0;
};

// An edge crossing the rows being walked.
struct Active {
    EdgeWalk walk;
    int x = 0;   // its crossing of the current row
    int weight = 0;
    int end = 0;   // the row past its last
};

}  // namespace

void triangle_union(std::span<const Point> corners, std::span<const int> indices, int width, int height,
                    std::vector<RowSpan>& out) {
    thread_local EdgeTable table;
    table.begin(indices.size());
    // The edges of the triangle before: a strip's or a fan's neighbours share one, which
    // cancels here without reaching the table (an edge's weights summed in any order).
    Edge before[3], now[3];
    int before_count = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        int at[3] = {indices[i], indices[i + 1], indices[i + 2]};
        Point d[3] = {corners[static_cast<size_t>(at[0])], corners[static_cast<size_t>(at[1])],
                      corners[static_cast<size_t>(at[2])]};
        const int64_t area = cross(d[0], d[1], d[2].x, d[2].y);
        if (area == 0) continue;   // covers nothing
        if (area < 0) {
            std::swap(d[1], d[2]);
            std::swap(at[1], at[2]);
        }
        int now_count = 0;
        for (int k = 0; k < 3; ++k) {
            const Point a = d[k], b = d[(k + 1) % 3];
            // Centres sit on half rows, corners on whole ones: no centre lies on a level edge.
            if (a.y == b.y) continue;
            const uint32_t ia = static_cast<uint32_t>(at[k]), ib = static_cast<uint32_t>(at[(k + 1) % 3]);
            const uint64_t key = uint64_t(std::min(ia, ib)) << 32 | std::max(ia, ib);
            const Edge e = a.y < b.y ? Edge{key, a, b, 1} : Edge{key, b, a, -1};
            Edge* met = std::find_if(before, before + before_count, [&](const Edge& o) { return o.key == key; });
            if (met != before + before_count) met->weight += e.weight;
            else now[now_count++] = e;
        }
        for (int k = 0; k < before_count; ++k)
            if (before[k].weight != 0) table.add(before[k]);
        std::copy(now, now + now_count, before);
        before_count = now_count;
    }
    for (int k = 0; k < before_count; ++k)
        if (before[k].weight != 0) table.add(before[k]);

    // Rows whose centres lie strictly between an edge's ends: [top.y / 2, bottom.y / 2). Each
    // edge kept is listed under the first of them.
    thread_local std::vector<int> starting, next;
    const std::vector<Edge>& edges = table.edges();
    starting.assign(static_cast<size_t>(height) + 1, -1);
    next.resize(edges.size());
    int row0 = height, row1 = 0;
    for (size_t i = 0; i < edges.size(); ++i) {
        const Edge& e = edges[i];
        const int lo = std::max(0, e.top.y >> fraction_bits), hi = std::min(height, e.bottom.y >> fraction_bits);
        if (e.weight == 0 || lo >= hi) continue;
        next[i] = starting[static_cast<size_t>(lo)];
        starting[static_cast<size_t>(lo)] = static_cast<int>(i);
        row0 = std::min(row0, lo);
        row1 = std::max(row1, hi);
    }
    auto crossing = [width](const EdgeWalk& walk) {
        return static_cast<int>(std::clamp<int64_t>(walk.first_right(), 0, width));
    };
    // Row by row, the edges crossing it in order of their crossings: from one row to the next
    // they keep that order but where edges cross, so a pass of insertion puts them right.
    thread_local std::vector<Active> active;
    active.clear();
    for (int y = row0; y < row1;) {
        active.erase(std::remove_if(active.begin(), active.end(), [y](const Active& a) { return a.end <= y; }),
                     active.end());
        for (int i = starting[static_cast<size_t>(y)]; i >= 0; i = next[static_cast<size_t>(i)]) {
            const Edge& e = edges[static_cast<size_t>(i)];
            active.push_back({EdgeWalk(e, (int64_t(y) << fraction_bits) + 1), 0, e.weight,
                              std::min(height, e.bottom.y >> fraction_bits)});
        }
        if (active.size() == 2) {
            // The common case, a convex outline's two sides: their weights cancel, so the
            // pixels between them are covered, until either ends or another edge starts.
            EdgeWalk& a = active[0].walk;
            EdgeWalk& b = active[1].walk;
            const int end = std::min(active[0].end, active[1].end);
            do {
                const int xa = crossing(a), xb = crossing(b);
                if (xa != xb) out.push_back({y, std::min(xa, xb), std::max(xa, xb)});
                a.next_row();
                b.next_row();
                ++y;
            } while (y < end && starting[static_cast<size_t>(y)] < 0);
            continue;
        }
        for (Active& a : active) a.x = crossing(a.walk);
        for (size_t k = 1; k < active.size(); ++k)
            for (size_t j = k; j > 0 && active[j].x < active[j - 1].x; --j) std::swap(active[j], active[j - 1]);
        // Pixels are covered where the outline winds round them.
        int winding = 0, from = 0;
        for (size_t k = 0; k < active.size();) {
            const int x = active[k].x;
            const bool was_in = winding != 0;
            for (; k < active.size() && active[k].x == x; ++k) winding += active[k].weight;
            const bool in = winding != 0;
            if (!was_in && in) from = x;
            else if (was_in && !in && from < x) out.push_back({y, from, x});
        }
        for (Active& a : active) a.walk.next_row();
        ++y;
    }
}

}  // namespace gm
