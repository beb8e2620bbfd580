// The blur shaders' pass: nine weighted samples along one axis, spaced by the texture's size
// over the "resolution" uniform, clamped at the edges, flat colour kept exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/platform/blur_pass.h"

namespace {

using gm::UniformValue;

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
    if (along_x) gm::blur_pass_x(in.data(), out.data(), 21, 1, u);
    else gm::blur_pass_y(in.data(), out.data(), 1, 21, u);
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
    gm::blur_pass_x(in.data(), out.data(), w, h, u);
    EXPECT_EQ(out, in);
    gm::blur_pass_y(in.data(), out.data(), w, h, u);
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
        gm::blur_pass_x(picture.data(), by_rows.data(), w, h, u);
        gm::blur_pass_y(turned.data(), by_columns.data(), h, w, u);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int ch = 0; ch < 4; ++ch)
                    ASSERT_EQ(by_rows[at(x, y, w, ch)], by_columns[at(y, x, h, ch)])
                        << "resolution " << resolution << " at " << x << ", " << y;
    }
}

}  // namespace
