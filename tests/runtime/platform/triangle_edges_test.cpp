// A triangle's edges set once over a whole target and then kept to a band of rows must give the
// rows and spans that setting them over that band alone gives: covers found band by band on
// the worker threads take them so.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "runtime/platform/triangle_edges.h"

namespace gm::testing {
namespace {

TEST(TriangleEdges, KeptToABandOfRowsTheyAreThoseSetOverItAlone) {
    constexpr int width = 300, height = 200;
    std::mt19937 rng(17);
    auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int compared = 0;
    for (int n = 0; n < 2000; ++n) {
        // Corners in half pixels, some far past the target, some on one line.
        Point d[3];
        for (Point& p : d) {
            const int reach = n % 4 == 0 ? 4000 : 700;
            p.x = whole(-reach, reach);
            p.y = whole(-reach, reach);
        }
        if (n % 50 == 0) d[2] = {2 * d[1].x - d[0].x, 2 * d[1].y - d[0].y};
        const int first = whole(0, height - 1), end = std::min(height, first + whole(0, 40));
        TriangleEdges whole_target, band;
        const bool set_whole = whole_target.set(d, 0, 0, width, height);
        const bool set_band = band.set(d, 0, first, width, end - first);
        const bool kept = set_whole && whole_target.keep_rows(first, end);
        ASSERT_EQ(kept, set_band) << "case " << n;
        if (!kept) continue;
        ASSERT_EQ(whole_target.rect.y, band.rect.y) << "case " << n;
        ASSERT_EQ(whole_target.rect.h, band.rect.h) << "case " << n;
        ASSERT_EQ(whole_target.rect.x, band.rect.x) << "case " << n;
        for (int y = 0; y < band.rect.h; ++y, band.next_row(), whole_target.next_row()) {
            int64_t from = 0, to = 0, kept_from = 0, kept_to = 0;
            band.span(from, to);
            whole_target.span(kept_from, kept_to);
            if (from >= to) {
                ASSERT_GE(kept_from, kept_to) << "case " << n << " row " << y;
                continue;
            }
            ASSERT_EQ(kept_from, from) << "case " << n << " row " << y;
            ASSERT_EQ(kept_to, to) << "case " << n << " row " << y;
        }
        ++compared;
    }
    EXPECT_GT(compared, 300);
}

}  // namespace
}  // namespace gm::testing
