// The blur shaders' pass: nine weighted samples along one axis, spaced by the texture's size
// over the "resolution" uniform, clamped at the edges, flat colour kept exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "runtime/platform/blur_pass.h"
#include "runtime/platform/byte_lanes.h"
#include "runtime/worker_pool.h"

namespace {

using gm::UniformValue;

struct ByteLanesAndThreads {
    gm::ByteLanes lanes;
    int threads;
};

// One row (or column) of grey texels, all four channels alike.
std::vector<Uint8> line_of(const std::vector<int>& greys) {
    std::vector<Uint8> texels;
    for (int g : greys) texels.insert(texels.end(), {Uint8(g), Uint8(g), Uint8(g), Uint8(g)});
    return texels;
}

std::vector<int> greys_of(const std::vector<Uint8>& texels) {
    std::vector<int> greys;
    for (size_t i = 0; i < texels.size(); i += 4) greys.push_back(texels[i]);
    return greys;
}

// A bright texel at `at` in a black line of 21, blurred with the resolution; both axes alike.
std::vector<int> spread(int at, double resolution, bool along_x) {
    std::vector<int> greys(21, 0);
    greys[static_cast<size_t>(at)] = 255;
    const std::vector<Uint8> in = line_of(greys);
    std::vector<Uint8> out(in.size());
    const UniformValue u[] = {{resolution, resolution}};
    if (along_x) gm::blur_pass_x(in.data(), 21, 1, u, {.pixels = out.data()});
    else gm::blur_pass_y(in.data(), 1, 21, u, {.pixels = out.data()});
    for (size_t i = 0; i < out.size(); i += 4)
        for (size_t ch = 1; ch < 4; ++ch) EXPECT_EQ(out[i + ch], out[i]) << "channels differ at " << i / 4;
    return greys_of(out);
}

TEST(BlurPass, ABrightTexelSpreadsByTheWeightsAtTheSpacing) {
    struct Case {
        const char* what;
        int at;
        double resolution;   // over a line of 21 texels
        std::vector<int> want;
    };
    const Case cases[] = {
        {"one texel apart", 10, 21, {0, 0, 0, 0, 0, 0, 4, 14, 31, 50, 58, 50, 31, 14, 4, 0, 0, 0, 0, 0, 0}},
        {"two texels apart", 10, 10.5, {0, 0, 4, 0, 14, 0, 31, 0, 50, 0, 58, 0, 50, 0, 31, 0, 14, 0, 4, 0, 0}},
        // Samples between texels read both halves: the centre gets its own weight and half of
        // each neighbour's, 0.227 + 0.195 of 255.
        {"half a texel apart", 10, 42, {0, 0, 0, 0, 0, 0, 0, 0, 11, 63, 108, 63, 11, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Texel 0 reads itself for every sample to its left (0.614 of 255), texel 1 for all the
        // samples from one to the left on (0.386), and so on.
        {"at the edge, the samples beyond it read the edge", 0, 21,
         {156, 99, 49, 18, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"no resolution: unchanged", 10, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(spread(c.at, c.resolution, true), c.want);
        EXPECT_EQ(spread(c.at, c.resolution, false), c.want);
    }
}

TEST(BlurPass, FlatColourStaysExactlyAsItWas) {
    constexpr int w = 37, h = 23;
    std::vector<Uint8> in;
    for (int i = 0; i < w * h; ++i) in.insert(in.end(), {201, 17, 99, 255});
    std::vector<Uint8> out(in.size());
    const UniformValue u[] = {{w / 3.0, h / 2.5}};
    gm::blur_pass_x(in.data(), w, h, u, {.pixels = out.data()});
    EXPECT_EQ(out, in);
    gm::blur_pass_y(in.data(), w, h, u, {.pixels = out.data()});
    EXPECT_EQ(out, in);
}

// Rows are summed a tap at a time over runs of texels with alike taps, columns a row at a
// time: a picture blurred along x must give the bytes its transpose gives blurred along y,
// for whole and fractional spacings and spacings wider than the picture.
TEST(BlurPass, RowsGiveTheBytesColumnsGiveOfTheTransposedPicture) {
    constexpr int w = 67, h = 5;
    std::vector<Uint8> picture(static_cast<size_t>(w) * h * 4), turned(picture.size());
    unsigned seed = 12345;
    for (Uint8& b : picture) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<Uint8>(seed >> 16);
    }
    auto at = [](int x, int y, int width, int ch) { return (static_cast<size_t>(y) * width + x) * 4 + ch; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int ch = 0; ch < 4; ++ch) turned[at(y, x, h, ch)] = picture[at(x, y, w, ch)];
    for (double resolution : {67.0, 33.5, 20.0, 9.7, 3.0, 0.5}) {
        const UniformValue u[] = {{resolution, resolution}};
        std::vector<Uint8> by_rows(picture.size()), by_columns(picture.size());
        gm::blur_pass_x(picture.data(), w, h, u, {.pixels = by_rows.data()});
        gm::blur_pass_y(turned.data(), h, w, u, {.pixels = by_columns.data()});
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int ch = 0; ch < 4; ++ch)
                    ASSERT_EQ(by_rows[at(x, y, w, ch)], by_columns[at(y, x, h, ch)])
                        << "resolution " << resolution << " at " << x << ", " << y;
    }
}

// Both passes go over the worker threads in bands of rows: spread over them, a picture tall
// enough for many bands must blur to the bytes one thread gives it.
TEST(BlurPass, OverTheWorkerThreadsTheBytesOfOneThread) {
    if (gm::worker_pool_size() < 2) GTEST_SKIP() << "one thread only on this machine";
    constexpr int w = 53, h = 150;
    std::vector<Uint8> picture(static_cast<size_t>(w) * h * 4);
    unsigned seed = 777;
    for (Uint8& b : picture) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<Uint8>(seed >> 16);
    }
    const auto blurred = [&](bool along_x, int threads, const UniformValue (&u)[1]) {
        std::vector<Uint8> out(picture.size());
        const int before = gm::worker_pool_use(threads);
        if (along_x) gm::blur_pass_x(picture.data(), w, h, u, {.pixels = out.data()});
        else gm::blur_pass_y(picture.data(), w, h, u, {.pixels = out.data()});
        gm::worker_pool_use(before);
        return out;
    };
    for (double resolution : {150.0, 41.3, 7.0}) {
        const UniformValue u[] = {{resolution, resolution}};
        for (bool along_x : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "resolution " << resolution << (along_x ? " rows" : " columns"));
            EXPECT_TRUE(blurred(along_x, gm::worker_pool_size(), u) == blurred(along_x, 1, u));
        }
    }
}

// Pictures at the edges of what the passes meet, blurred along each axis: in vector lanes and
// over the worker threads they give the bytes of the plain sum on one thread. Spacings wider
// than the picture clamp every outer sample to its edge.
TEST(BlurPass, InLanesAndOverThreadsTheBytesOfThePlainSumOnOneThread) {
    struct Case {
        const char* what;
        int width, height;
        std::function<Uint8(size_t)> byte;   // the picture's bytes, by place
    };
    const auto random_bytes = [](size_t i) { return static_cast<Uint8>((i * 2654435761u) >> 13); };
    const Case cases[] = {
        {"random", 97, 41, random_bytes},
        {"one texel wide", 1, 70, random_bytes},
        {"one texel high", 70, 1, random_bytes},
        {"one texel", 1, 1, random_bytes},
        {"all zero", 45, 38, [](size_t) { return Uint8{0}; }},
        {"all 255", 45, 38, [](size_t) { return Uint8{255}; }},
    };
    const auto blurred = [](const std::vector<Uint8>& picture, int w, int h, bool along_x, double resolution,
                            ByteLanesAndThreads how) {
        std::vector<Uint8> out(picture.size());
        const gm::ByteLanes lanes = gm::byte_lanes_use(how.lanes);
        const int threads = gm::worker_pool_use(how.threads);
        const UniformValue u[] = {{resolution, resolution}};
        if (along_x) gm::blur_pass_x(picture.data(), w, h, u, {.pixels = out.data()});
        else gm::blur_pass_y(picture.data(), w, h, u, {.pixels = out.data()});
        gm::worker_pool_use(threads);
        gm::byte_lanes_use(lanes);
        return out;
    };
    const ByteLanesAndThreads plain{gm::ByteLanes::plain, 1};
    std::vector<ByteLanesAndThreads> others = {{gm::ByteLanes::plain, gm::worker_pool_size()}};
    for (gm::ByteLanes lanes : gm::byte_lanes_here())
        if (lanes != gm::ByteLanes::plain) {
            others.push_back({lanes, 1});
            others.push_back({lanes, gm::worker_pool_size()});
        }
    for (const Case& c : cases) {
        std::vector<Uint8> picture(static_cast<size_t>(c.width) * c.height * 4);
        for (size_t i = 0; i < picture.size(); ++i) picture[i] = c.byte(i);
        for (bool along_x : {true, false})
            for (double resolution : {0.0, 0.3, 2.5, 11.0, 48.5, 512.0}) {
                SCOPED_TRACE(::testing::Message() << c.what << (along_x ? ", rows" : ", columns") << ", resolution "
                                                  << resolution);
                const std::vector<Uint8> want = blurred(picture, c.width, c.height, along_x, resolution, plain);
                if (picture == std::vector<Uint8>(picture.size(), picture[0])) {
                    EXPECT_EQ(want, picture) << "flat colour changed";
                }
                for (const ByteLanesAndThreads& how : others)
                    EXPECT_EQ(blurred(picture, c.width, c.height, along_x, resolution, how), want)
                        << "lanes " << int(how.lanes) << ", " << how.threads << " threads";
            }
    }
}

}  // namespace
