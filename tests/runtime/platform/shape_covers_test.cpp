// Covers of flat shapes are taken again only for the very same shape: the same corners as the
// renderer cuts them, the same triangles, a target of the same size. Anything else is found
// anew, and gives the spans of the union of its triangles.
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/platform/shape_covers.h"

namespace gm::testing {
namespace {

struct Drawn {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

Drawn random_shape(std::mt19937& random) {
    Drawn d;
    std::uniform_real_distribution<float> at(-5, 85);
    const int corners = 3 + static_cast<int>(random() % 6);
    for (int i = 0; i < corners; ++i) {
        SDL_Vertex v{};
        const float x = at(random);
        const float y = at(random);
        v.position = {x, y};
        d.vertices.push_back(v);
    }
    for (int t = 0; t < 3 * (1 + static_cast<int>(random() % 4)); ++t)
        d.indices.push_back(static_cast<int>(random() % corners));
    return d;
}

std::vector<RowSpan> union_of(const Drawn& d, int width, int height) {
    std::vector<Point> corners;
    for (const SDL_Vertex& v : d.vertices) corners.push_back(corner(v));
    std::vector<RowSpan> spans;
    triangle_union(corners, d.indices, width, height, spans);
    return spans;
}

bool same_spans(const std::vector<RowSpan>& a, const std::vector<RowSpan>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].y != b[i].y || a[i].from != b[i].from || a[i].to != b[i].to) return false;
    return true;
}

// What a cover holds, found now or before.
std::vector<RowSpan> spans_taken(ShapeCovers& covers, const Drawn& d, int width, int height, bool& known) {
    auto [cover, found] = covers.take(d.vertices, d.indices, width, height);
    known = found;
    if (!found) ShapeCovers::fill_cover(*cover);
    return cover->spans;
}

TEST(ShapeCovers, TheSameShapeAloneIsTakenAgainAndEveryCoverIsItsShapesUnion) {
    std::mt19937 random(31);
    ShapeCovers covers;
    std::vector<Drawn> shapes;
    for (int i = 0; i < 40; ++i) shapes.push_back(random_shape(random));
    // Batches of shapes old and new, more of them over the batches than the covers kept.
    for (int batch = 0; batch < 30; ++batch) {
        covers.begin_batch();
        for (int k = 0; k < 20; ++k) {
            const bool again = random() % 2 == 0;
            Drawn d = again ? shapes[random() % shapes.size()] : random_shape(random);
            bool known = false;
            const std::vector<RowSpan> got = spans_taken(covers, d, 80, 70, known);
            EXPECT_TRUE(same_spans(got, union_of(d, 80, 70))) << "batch " << batch << " shape " << k;
        }
    }
    covers.begin_batch();
    const Drawn d = shapes[0];
    bool known = false;
    spans_taken(covers, d, 80, 70, known);
    spans_taken(covers, d, 80, 70, known);
    EXPECT_TRUE(known) << "drawn again just as before";

    Drawn nudged = d;
    nudged.vertices[1].position.x += 0.5f;   // cut to another half pixel
    spans_taken(covers, nudged, 80, 70, known);
    EXPECT_EQ(known, static_cast<int>(nudged.vertices[1].position.x) == static_cast<int>(d.vertices[1].position.x));
    Drawn moved = d;
    moved.vertices[0].position.y += 2;
    EXPECT_TRUE(same_spans(spans_taken(covers, moved, 80, 70, known), union_of(moved, 80, 70)));
    EXPECT_FALSE(known) << "a corner moved";
    Drawn turned = d;
    std::swap(turned.indices[0], turned.indices[1]);
    EXPECT_TRUE(same_spans(spans_taken(covers, turned, 80, 70, known), union_of(turned, 80, 70)));
    EXPECT_FALSE(known) << "other triangles";
    EXPECT_TRUE(same_spans(spans_taken(covers, d, 60, 50, known), union_of(d, 60, 50)));
    EXPECT_FALSE(known) << "a target of another size";
}

}  // namespace
}  // namespace gm::testing
