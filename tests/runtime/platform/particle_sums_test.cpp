// Additive particles summed before they are added give what adding them one by one with
// saturating byte adds gives, in every set of lanes: every coverage, rows of every length
// about the lanes' widths, at any column, rows of a particle each with its own columns (or
// none), particles cut at the edges, colours of which a channel adds nothing, on pixels that
// saturate and pixels that do not.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "runtime/platform/particle_sums.h"

namespace gm {
namespace {

// SDL's blitter: the texel (white, of alpha coverage) modulated by the colour, premultiplied
// by the modulated alpha, each product divided by 255 and truncated, then added saturating.
uint32_t added_as_sdl(uint32_t pixel, int coverage, SDL_Color c) {
    const int a = coverage * c.a / 255;
    const int add[3] = {c.b * a / 255, c.g * a / 255, c.r * a / 255};
    for (int k = 0; k < 3; ++k) {
        const int channel = std::min(255, static_cast<int>(pixel >> (8 * k) & 0xFF) + add[k]);
        pixel = (pixel & ~(0xFFu << (8 * k))) | static_cast<uint32_t>(channel) << (8 * k);
    }
    return pixel;
}

TEST(ParticleSums, EqualAddingEachParticleInTurnInEveryLanes) {
    std::mt19937 random(77);
    constexpr int width = 300, rows = 5, particles = 40;
    std::vector<uint32_t> background(width * rows);
    for (uint32_t& p : background) p = random();
    // A particle's coverage: its first row running through every value, the others random,
    // padded past the last row as the stretched shapes are.
    constexpr int shape_w = 256, shape_h = 3;
    std::vector<uint8_t> coverage(shape_w * shape_h + 64);
    for (size_t i = 0; i < coverage.size(); ++i) coverage[i] = static_cast<uint8_t>(i < 256 ? i : random());
    struct Particle {
        SDL_Color colour;
        int row, x;                         // its first row and column 0 on the sums
        int from, to;                       // the columns of it on the sums
        std::vector<SumColumns> columns;    // per row of it
    };
    std::vector<Particle> crowd;
    const int lengths[] = {1, 7, 31, 32, 33, 63, 64, 65, 127, 128, 129, 200, 256};
    for (int k = 0; k < particles; ++k) {
        const int length = lengths[k % std::size(lengths)];
        SDL_Color colour;
        colour.r = static_cast<Uint8>(random());
        colour.g = static_cast<Uint8>(random());
        colour.b = static_cast<Uint8>(random());
        colour.a = static_cast<Uint8>(k % 5 == 0 ? 255 : random());
        // Channels that add nothing at all: none of it, or too little for the alpha.
        if (k % 4 == 1) colour.g = 0;
        if (k % 4 == 2) colour = {0, 1, 200, 100};
        if (k % 4 == 3) colour = {255, 0, 0, 40};
        // Rows of it, each its own columns of that length or fewer, some with none; some
        // particles cut at the sums' left or right edge, or at both.
        const int tall = 1 + k % shape_h;
        std::vector<SumColumns> columns;
        for (int r = 0; r < tall; ++r) {
            const int first = k % 3 == 0 ? 0 : static_cast<int>(random() % 8);
            const bool none = r == 1 && k % 6 == 1;
            columns.push_back(none ? SumColumns{length, 0} : SumColumns{first, std::max(first, length - r)});
        }
        int x = static_cast<int>(random() % (width - length + 1)), from = 0, to = length;
        if (k % 7 == 3) {
            x = -length / 3;
            from = -x;
        }
        if (k % 7 == 5) {
            to = length - length / 4;
            x = width - to;
        }
        crowd.push_back({colour, static_cast<int>(random() % (rows - tall + 1)), x, from, to, columns});
    }
    std::vector<uint32_t> expected = background;
    for (const Particle& p : crowd)
        for (size_t r = 0; r < p.columns.size(); ++r)
            for (int i = std::max(p.columns[r].first, p.from); i < std::min(p.columns[r].last, p.to); ++i) {
                uint32_t& pixel = expected[(p.row + r) * width + p.x + i];
                pixel = added_as_sdl(pixel, coverage[r * shape_w + i], p.colour);
            }
    for (ParticleLanes lanes : {ParticleLanes::plain, ParticleLanes::avx2, ParticleLanes::avx512}) {
        SCOPED_TRACE(static_cast<int>(lanes));
        const ParticleLanes before = particle_lanes_use(lanes);
        const int stride = width + sum_row_slack;
        std::vector<uint8_t> sums(static_cast<size_t>(stride) * 3 * rows, 0);
        const auto row = [&](int r) {
            uint8_t* red = sums.data() + static_cast<size_t>(r) * 3 * stride;
            return SumRow{red, red + stride, red + 2 * stride};
        };
        for (const Particle& p : crowd) {
            Amounts amounts;
            amounts_for(p.colour, amounts);
            sum_rows({row(p.row).red, stride, 3 * stride, p.x, coverage.data(), shape_w, p.columns.data(), p.from, p.to,
                      static_cast<int>(p.columns.size())},
                     amounts);
        }
        std::vector<uint32_t> pixels = background;
        for (int r = 0; r < rows; ++r) add_sums(pixels.data() + r * width, row(r), width);
        EXPECT_EQ(pixels, expected);
        EXPECT_TRUE(std::all_of(sums.begin(), sums.end(), [](uint8_t s) { return s == 0; }))
            << "the sums are cleared for the next particles";
        particle_lanes_use(before);
    }
}

// The sums go onto the pixels of a row of any length, however it falls about the lanes' widths,
// from any column: each pixel of it plus its own sums, capped, its alpha as it was; the pixels
// past its end untouched, and its sums, and only its, cleared.
TEST(ParticleSums, AddedToRowsOfEveryLengthEachPixelTakesItsOwnSums) {
    std::mt19937 random(5);
    constexpr int width = 400;
    const int lengths[] = {1, 3, 15, 16, 17, 47, 63, 64, 65, 100, 127, 128, 129, 191, 255, 256, 257, 300};
    const int starts[] = {0, 1, 13, 64};
    for (ParticleLanes lanes : {ParticleLanes::plain, ParticleLanes::avx2, ParticleLanes::avx512}) {
        const ParticleLanes before = particle_lanes_use(lanes);
        for (int start : starts)
            for (int n : lengths) {
                SCOPED_TRACE(::testing::Message() << "lanes " << static_cast<int>(lanes) << ", " << n << " from " << start);
                std::vector<uint32_t> pixels(width);
                for (uint32_t& p : pixels) p = random();
                std::vector<uint8_t> sums(3 * static_cast<size_t>(width + sum_row_slack));
                for (uint8_t& b : sums) b = static_cast<uint8_t>(random());
                const size_t stride = width + sum_row_slack;
                const SumRow row{sums.data() + start, sums.data() + stride + start, sums.data() + 2 * stride + start};
                std::vector<uint32_t> expected = pixels;
                for (int i = 0; i < n; ++i) {
                    uint32_t& p = expected[static_cast<size_t>(start + i)];
                    const uint8_t add[3] = {row.blue[i], row.green[i], row.red[i]};
                    for (int k = 0; k < 3; ++k) {
                        const uint32_t channel = std::min<uint32_t>(255, (p >> (8 * k) & 0xFF) + add[k]);
                        p = (p & ~(0xFFu << (8 * k))) | channel << (8 * k);
                    }
                }
                std::vector<uint8_t> expected_sums = sums;
                for (size_t c = 0; c < 3; ++c)
                    std::fill_n(expected_sums.begin() + static_cast<ptrdiff_t>(c * stride + static_cast<size_t>(start)), n, 0);
                add_sums(pixels.data() + start, row, n);
                EXPECT_EQ(pixels, expected);
                EXPECT_EQ(sums, expected_sums);
            }
        particle_lanes_use(before);
    }
}

}  // namespace
}  // namespace gm
