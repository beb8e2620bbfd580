// Each texel's reach must be its distance, along the longer axis, to the nearest texel lit the
// other way: anything else lets a drawing settle pixels whose texels differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "runtime/platform/lit_reach.h"

namespace gm::testing {
namespace {

// Every texel compared with every other: the reach the long way round.
std::vector<uint8_t> reach_by_every_texel(const std::vector<uint32_t>& rgba, int w, int h) {
    std::vector<uint8_t> out(rgba.size());
    auto lit = [&](int x, int y) { return (rgba[static_cast<size_t>(y) * w + x] & 0xFF) != 0; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int nearest = most_reach;
            for (int oy = 0; oy < h; ++oy)
                for (int ox = 0; ox < w; ++ox)
                    if (lit(ox, oy) != lit(x, y)) nearest = std::min(nearest, std::max(std::abs(ox - x), std::abs(oy - y)));
            out[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(nearest | (lit(x, y) ? lit_bit : 0));
        }
    return out;
}

struct Picture {
    const char* what;
    int w, h;
    int kind;   // 0: scattered texels, 1: discs and holes, 2: all one way, 3: a wide field past the most reach
};

TEST(LitReach, IsTheDistanceToTheNearestTexelLitTheOtherWay) {
    static constexpr Picture pictures[] = {{"scattered", 23, 17, 0}, {"one texel", 1, 1, 0},  {"one row", 40, 1, 1},
                                           {"one column", 1, 31, 1}, {"discs and holes", 61, 47, 1},
                                           {"all lit", 9, 12, 2},    {"a field wider than the most reach", 300, 5, 3}};
    std::mt19937 rng(41);
    for (const Picture& p : pictures)
        for (int round = 0; round < 4; ++round) {
            std::vector<uint32_t> rgba(static_cast<size_t>(p.w) * p.h);
            const double cx = std::uniform_real_distribution<double>(0, p.w)(rng);
            const double cy = std::uniform_real_distribution<double>(0, p.h)(rng);
            const double radius = std::uniform_real_distribution<double>(1, 30)(rng);
            for (int y = 0; y < p.h; ++y)
                for (int x = 0; x < p.w; ++x) {
                    const uint32_t any = static_cast<uint32_t>(rng());
                    const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                    const bool on = p.kind == 0   ? any % 5 == 0
                                    : p.kind == 1 ? (d2 < radius * radius) != (d2 < radius * radius / 4)
                                    : p.kind == 2 ? true
                                                  : x == p.w - 1 && y == round;
                    // Any alpha counts as lit, whatever the colour.
                    rgba[static_cast<size_t>(y) * p.w + x] = on ? (any | 1) : (any & 0xFFFFFF00u);
                }
            EXPECT_EQ(lit_reach(rgba.data(), p.w, p.h), reach_by_every_texel(rgba, p.w, p.h))
                << p.what << ", round " << round;
        }
}

}  // namespace
}  // namespace gm::testing
