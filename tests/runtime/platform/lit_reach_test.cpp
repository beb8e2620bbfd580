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

// Scattered texels over discs and holes, so that some blocks are lit alike and some not.
std::vector<uint32_t> scattered_discs(int w, int h, std::mt19937& rng) {
    std::vector<uint32_t> rgba(static_cast<size_t>(w) * h);
    const double cx = std::uniform_real_distribution<double>(0, w)(rng);
    const double cy = std::uniform_real_distribution<double>(0, h)(rng);
    const double radius = std::uniform_real_distribution<double>(2, 40)(rng);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            const bool on = ((d2 < radius * radius) != (d2 < radius * radius / 4)) != (rng() % 97 == 0);
            rgba[static_cast<size_t>(y) * w + x] = on ? 0xFFFFFFFFu : 0;
        }
    return rgba;
}

struct Picture {
    const char* what;
    int w, h;
    int kind;   // 0: scattered texels, 1: discs and holes, 2: all one way, 3: a wide field past the most reach
};

TEST(LitReach, IsTheDistanceToTheNearestTexelLitTheOtherWay) {
    static constexpr Picture pictures[] = {{"scattered", 23, 17, 0}, {"one texel", 1, 1, 0},  {"one row", 40, 1, 1},
                                           {"one column", 1, 31, 1}, {"discs and holes", 61, 47, 1},
                                           {"all lit", 9, 12, 2},    {"a field wider than the most reach", 300, 5, 3},
                                           // Rows worked 16 texels at a time with nothing left over, and with one.
                                           {"rows of sixteen", 16, 9, 0}, {"rows of two sixteens", 32, 21, 1},
                                           {"rows of sixteen and one", 17, 13, 0}};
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

// A block's least reach is never more than any of its texels' (else a tile would be settled
// past a change), and a block whose least reach is 2 or more says how all its texels are lit.
TEST(LitReach, BlocksTakeTheirTexelsLeastReach) {
    std::mt19937 rng(7);
    static constexpr int sizes[][2] = {{1, 1}, {3, 9}, {4, 4}, {61, 47}, {120, 33}};
    for (const auto& size : sizes)
        for (int round = 0; round < 3; ++round) {
            const int w = size[0], h = size[1];
            const std::vector<uint32_t> rgba = scattered_discs(w, h, rng);
            const std::vector<uint8_t> reach = lit_reach(rgba.data(), w, h);
            const std::vector<uint8_t> blocks = reach_blocks(reach, w, h);
            const int wide = reach_blocks_wide(w), block = 1 << reach_block_shift;
            ASSERT_EQ(blocks.size(), static_cast<size_t>(wide) * reach_blocks_wide(h));
            for (int by = 0; by * block < h; ++by)
                for (int bx = 0; bx * block < w; ++bx) {
                    int least = most_reach;
                    bool all_lit = true, all_clear = true;
                    for (int y = by * block; y < std::min(h, (by + 1) * block); ++y)
                        for (int x = bx * block; x < std::min(w, (bx + 1) * block); ++x) {
                            const uint8_t texel = reach[static_cast<size_t>(y) * w + x];
                            least = std::min(least, texel & reach_bits);
                            all_lit = all_lit && (texel & lit_bit);
                            all_clear = all_clear && !(texel & lit_bit);
                        }
                    const uint8_t got = blocks[static_cast<size_t>(by) * wide + bx];
                    EXPECT_EQ(got & reach_bits, least) << w << " x " << h << ", block " << bx << ", " << by;
                    if (least >= 2) {
                        EXPECT_TRUE(all_lit || all_clear);
                        EXPECT_EQ(bool(got & lit_bit), all_lit) << w << " x " << h << ", block " << bx << ", " << by;
                    }
                }
        }
}

}  // namespace
}  // namespace gm::testing
