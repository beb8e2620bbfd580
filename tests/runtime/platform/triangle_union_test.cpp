// The pixels a draw's triangles cover together, found from their outline, must be exactly
// those that filling each triangle alone with the edge rule covers, each pixel once.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <ostream>
#include <vector>

#include "runtime/platform/triangle_edges.h"
#include "runtime/platform/triangle_union.h"

namespace gm::testing {
namespace {

// Builds triangle lists, mostly fans and zigzag strips from a table and then random ones, and
// compares two ways of finding their pixels. make turns a Fan into vertices and indices;
// corners_of passes the corners to triangle_union, while per_triangle fills the same triangles one
// by one through TriangleEdges. Both sides take their points from corner, so any rounding there is
// shared. The results meet as one count per pixel of a width by height grid, row by row.
constexpr int width = 97, height = 61;

struct Fan {
    const char* what;
    double x, y, r;
    int corners;
    bool clockwise;
    double wobble;      // the rim's radius varies by this much, corner to corner
    double turns;       // how far round the rim goes: 1 a closed fan, less an open one, more overlaps
    bool strip;         // the rim alone cut into a zigzag strip, as a one-colour circle is
};

// GoogleTest finds this by argument-dependent lookup, so a failing case shows its description
// instead of the struct's raw bytes.
void PrintTo(const Fan& f, std::ostream* os) { *os << f.what; }

struct Draw {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

Draw make(const Fan& f) {
    Draw d;
    auto at = [](double x, double y) {
        SDL_Vertex v{};
        v.position = {static_cast<float>(x), static_cast<float>(y)};
        v.color = {255, 255, 255, 255};
        return v;
    };
    const double way = f.clockwise ? 1 : -1;
    // An open or overlapping rim needs one more vertex than it has steps, for its far end: 15
    // corners over half a turn put vertices at i = 0 to 15, the last at half a circle. A closed
    // rim returns to its first vertex instead.
    const int closed = f.turns == 1;
    const int rim = f.corners + (closed ? 0 : 1);
    if (!f.strip) d.vertices.push_back(at(f.x, f.y));
    for (int i = 0; i < rim; ++i) {
        const double t = way * 2 * std::numbers::pi * f.turns * i / f.corners;
        // i % 3 - 1 runs through -1, 0, 1, so a radius of 19.5 with a wobble of 1.3 gives 18.2,
        // 19.5, 20.8 and round again.
        const double r = f.r + (i % 3 - 1) * f.wobble;
        d.vertices.push_back(at(f.x + r * std::cos(t), f.y + r * std::sin(t)));
    }
    if (f.strip) {
        // The strip has no centre vertex, so index 0 is already on the rim. lo and hi close in
        // from both sides in turn until they are neighbours: 24 corners give {0, 1, 23}, {1, 23,
        // 2}, {2, 23, 22}, {2, 22, 3} and so on, 22 triangles in all. The braces evaluate left to
        // right, so lo and hi are read before the step.
        int lo = 1, hi = rim - 1;
        d.indices = {0, lo, hi};
        for (bool forward = true; hi - lo > 1; forward = !forward) {
            if (forward) d.indices.insert(d.indices.end(), {lo, hi, ++lo});
            else d.indices.insert(d.indices.end(), {lo, hi, --hi});
        }
        return d;
    }
    // Rim vertices start at 1, after the centre. The remainder wraps only for a closed rim: with
    // 96 corners the last triangle is {0, 96, 1}, while an open rim of 16 vertices ends on {0, 15,
    // 16}.
    for (int i = 0; i < f.corners; ++i) d.indices.insert(d.indices.end(), {0, 1 + i, 1 + (i + 1) % rim});
    return d;
}

// Each triangle filled alone; a pixel in several counts once.
std::vector<int> per_triangle(const Draw& d) {
    std::vector<int> covered(static_cast<size_t>(width) * height, 0);
    for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
        const Point p[3] = {corner(d.vertices[static_cast<size_t>(d.indices[i])]),
                            corner(d.vertices[static_cast<size_t>(d.indices[i + 1])]),
                            corner(d.vertices[static_cast<size_t>(d.indices[i + 2])])};
        TriangleEdges edges;
        // False leaves no rows to fill, so the triangle adds nothing.
        if (!edges.set(p, 0, 0, width, height)) continue;
        for (int y = 0; y < edges.rect.h; ++y) {
            int64_t from = 0, to = 0;
            edges.span(from, to);
            // Spans are half open and count from the rectangle's left edge; an empty one has from
            // >= to and runs no steps.
            for (int64_t x = from; x < to; ++x)
                covered[static_cast<size_t>(edges.rect.y + y) * width + static_cast<size_t>(edges.rect.x + x)] = 1;
            // Needed after every row, empty ones too, since span tells of the current row only.
            edges.next_row();
        }
    }
    return covered;
}

const Fan fans[] = {
    {"a disc clockwise", 48.3, 30.6, 22, 96, true, 0, 1, false},
    {"a disc the other way", 48.3, 30.6, 22, 96, false, 0, 1, false},
    {"odd corners, dented rim", 40.7, 29.2, 19.5, 37, true, 1.3, 1, false},
    {"odd corners, dented rim, the other way", 40.7, 29.2, 19.5, 37, false, 1.3, 1, false},
    {"three corners", 50, 30, 12, 3, true, 0, 1, false},
    {"tiny: corners fall together", 20.4, 20.6, 0.8, 24, true, 0, 1, false},
    {"tiny, off whole pixels", 60.9, 11.1, 1.6, 25, false, 0.3, 1, false},
    {"huge, past every edge", 48, 30, 400, 96, true, 0, 1, false},
    {"across the left and top edges", 2.5, 3.5, 30, 61, false, 2, 1, false},
    {"across the right and bottom edges", 94.2, 58.9, 27, 48, true, 0, 1, false},
    {"wholly off the target", -60, 30, 20, 40, true, 0, 1, false},
    {"an open fan, half round", 48, 30, 25, 15, true, 0, 0.5, false},
    {"an open fan, three quarters, the other way", 48, 30, 25, 33, false, 1, 0.75, false},
    {"a fan round twice, overlapping itself", 48.5, 30.5, 20, 49, true, 3, 2, false},
    {"a one-colour circle's strip", 48.3, 30.6, 22, 96, true, 0, 1, true},
    {"a strip, odd corners, dented, the other way", 33.1, 27.7, 17.2, 45, false, 1.1, 1, true},
    {"a tiny strip", 70.2, 40.8, 1.2, 24, true, 0, 1, true},
    {"a huge strip", 48, 30, 300, 95, false, 0, 1, true},
};

// Keeps the vertex order, so the draw's indices also fit these points.
std::vector<Point> corners_of(const Draw& d) {
    std::vector<Point> out;
    for (const SDL_Vertex& v : d.vertices) out.push_back(corner(v));
    return out;
}

class TriangleUnion : public ::testing::TestWithParam<Fan> {};

TEST_P(TriangleUnion, CoversWhatEachTriangleFilledAloneCoversEachPixelOnce) {
    const Draw d = make(GetParam());
    std::vector<RowSpan> spans;
    triangle_union(corners_of(d), d.indices, width, height, spans);
    std::vector<int> covered(static_cast<size_t>(width) * height, 0);
    for (size_t i = 0; i < spans.size(); ++i) {
        const RowSpan& s = spans[i];
        // Checked before counting, because the loop below indexes the grid with these values
        // unguarded.
        ASSERT_TRUE(s.y >= 0 && s.y < height && s.from >= 0 && s.from < s.to && s.to <= width);
        if (i > 0) {
            // Strictly greater, so spans that merely touch must come merged: 0 to 5 then 5 to 9 in
            // one row fails, 0 to 5 then 6 to 9 passes.
            ASSERT_TRUE(s.y > spans[i - 1].y || (s.y == spans[i - 1].y && s.from > spans[i - 1].to))
                << "rows in order, apart";
        }
        // Adds rather than sets, so a pixel given twice becomes 2 and differs from the 1 that
        // per_triangle writes.
        for (int x = s.from; x < s.to; ++x) ++covered[static_cast<size_t>(s.y) * width + static_cast<size_t>(x)];
    }
    EXPECT_EQ(covered, per_triangle(d));
}

INSTANTIATE_TEST_SUITE_P(Fans, TriangleUnion, ::testing::ValuesIn(fans));

// Triangles on random corners, some of them shared in any order, some past the edges: edges
// cross one another within rows, meet again far apart, and wind round pixels more than once.
TEST(TriangleUnionRandom, CoversWhatEachTriangleFilledAloneCoversEachPixelOnce) {
    std::mt19937 rng(29);
    std::uniform_real_distribution<float> x(-12, width + 12), y(-12, height + 12);
    // The generator runs on from draw to draw, so a failing draw comes up again only after those
    // before it.
    for (int seed = 0; seed < 40; ++seed) {
        Draw d;
        const int corners = 3 + static_cast<int>(rng() % 12);
        for (int i = 0; i < corners; ++i) {
            SDL_Vertex v{};
            v.position = {x(rng), y(rng)};
            d.vertices.push_back(v);
        }
        const int triangles = 1 + static_cast<int>(rng() % 10);
        // Indices are drawn independently, so a triangle may name one corner twice and have no
        // area.
        for (int t = 0; t < 3 * triangles; ++t) d.indices.push_back(static_cast<int>(rng() % corners));
        std::vector<RowSpan> spans;
        triangle_union(corners_of(d), d.indices, width, height, spans);
        std::vector<int> covered(static_cast<size_t>(width) * height, 0);
        for (const RowSpan& s : spans)
            for (int at = s.from; at < s.to; ++at) ++covered[static_cast<size_t>(s.y * width + at)];
        EXPECT_EQ(covered, per_triangle(d)) << "draw " << seed;
    }
}

}  // namespace
}  // namespace gm::testing
