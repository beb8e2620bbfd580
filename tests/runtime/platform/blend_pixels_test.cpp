// The CPU blend works in whole bytes. It must give the very pixels that the blend equation
// gives on 0..1 floats rounded to the nearest byte (how the CPU blend once did it), for
// every pair of factors and over colours and alphas spread across the whole range.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/platform/blend.h"

namespace {

using namespace gm;

float float_factor(int f, float src, float dest, float src_a, float dest_a, bool alpha) {
    switch (f) {
        case bm_zero: return 0.0f;
        case bm_one: return 1.0f;
        case bm_src_colour: return alpha ? src_a : src;
        case bm_inv_src_colour: return 1.0f - (alpha ? src_a : src);
        case bm_src_alpha: return src_a;
        case bm_inv_src_alpha: return 1.0f - src_a;
        case bm_dest_alpha: return dest_a;
        case bm_inv_dest_alpha: return 1.0f - dest_a;
        case bm_dest_colour: return alpha ? dest_a : dest;
        case bm_inv_dest_colour: return 1.0f - (alpha ? dest_a : dest);
        case bm_src_alpha_sat: return alpha ? 1.0f : std::min(src_a, 1.0f - dest_a);
        default: return 0.0f;
    }
}

// The equation on floats, one channel.
Uint8 float_blend(int fs_id, int fd_id, int s8, int d8, int sa8, int da8, bool alpha) {
    const float s = s8 / 255.0f, d = d8 / 255.0f, sa = sa8 / 255.0f, da = da8 / 255.0f;
    const float fs = float_factor(fs_id, s, d, sa, da, alpha);
    const float fd = float_factor(fd_id, s, d, sa, da, alpha);
    return static_cast<Uint8>(std::lround(std::clamp(s * fs + d * fd, 0.0f, 1.0f) * 255.0f));
}

// A fixed, well-spread walk over bytes (no game generator: this is not game logic).
struct ByteWalk {
    std::uint32_t state = 12345;
    int next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>(state >> 24);
    }
};

void expect_matches_floats(int fs_id, int fd_id, const std::vector<Uint8>& src, std::vector<Uint8> dest) {
    const std::vector<Uint8> before = dest;
    gpu_set_blendmode_ext(fs_id, fd_id);
    blend_pixels(src.data(), dest.data(), src.size() / 4);
    int wrong = 0;
    for (size_t p = 0; p < src.size(); p += 4) {
        const int sa = src[p + 3], da = before[p + 3];
        for (int ch = 0; ch < 4; ++ch) {
            const bool alpha = ch == 3;
            const Uint8 want = sa == 0 ? before[p + ch]
                                       : float_blend(fs_id, fd_id, src[p + ch], before[p + ch], sa, da, alpha);
            if (dest[p + ch] != want && ++wrong <= 3)
                ADD_FAILURE() << "factors " << fs_id << "," << fd_id << " src " << int(src[p + ch]) << " dest "
                              << int(before[p + ch]) << " alphas " << sa << "," << da << " channel " << ch
                              << ": " << int(dest[p + ch]) << " for " << int(want);
        }
    }
    EXPECT_EQ(wrong, 0) << "factors " << fs_id << "," << fd_id;
}

TEST(BlendPixels, EveryFactorPairGivesTheFloatEquationsBytes) {
    ByteWalk walk;
    constexpr size_t pixels = 6000;
    std::vector<Uint8> src(pixels * 4), dest(pixels * 4);
    for (int fs = bm_zero; fs <= bm_src_alpha_sat; ++fs)
        for (int fd = bm_zero; fd <= bm_src_alpha_sat; ++fd) {
            for (Uint8& b : src) b = static_cast<Uint8>(walk.next());
            for (Uint8& b : dest) b = static_cast<Uint8>(walk.next());
            expect_matches_floats(fs, fd, src, dest);
        }
    blend_reset();
}

// The blends the game draws with, over every pair of source and target bytes, with alphas at
// the edges of the range and between.
TEST(BlendPixels, TheGamesBlendsMatchOverEveryPairOfBytes) {
    struct Mode {
        int src, dest;
    };
    const Mode modes[] = {{bm_src_alpha, bm_inv_src_alpha}, {bm_src_alpha, bm_one}, {bm_zero, bm_inv_src_colour},
                          {bm_src_alpha, bm_inv_src_colour}, {bm_dest_colour, bm_src_colour}};
    const std::array<int, 5> alphas = {1, 26, 128, 254, 255};
    std::vector<Uint8> src, dest;
    for (int s = 0; s < 256; ++s)
        for (int d = 0; d < 256; ++d)
            for (int a : alphas) {
                const int da = alphas[static_cast<size_t>((s + d) % 5)];
                src.insert(src.end(), {Uint8(s), Uint8(d), Uint8(255 - s), Uint8(a)});
                dest.insert(dest.end(), {Uint8(d), Uint8(s), Uint8(255 - d), Uint8(da)});
            }
    for (const Mode& m : modes) expect_matches_floats(m.src, m.dest, src, dest);
    blend_reset();
}

TEST(BlendPixels, UncoveredPixelsKeepTheTarget) {
    gpu_set_blendmode(bm_subtract);
    const std::vector<Uint8> src = {255, 255, 255, 0, 255, 255, 255, 255};
    std::vector<Uint8> dest = {10, 20, 30, 200, 10, 20, 30, 200};
    blend_pixels(src.data(), dest.data(), 2);
    EXPECT_EQ(dest, (std::vector<Uint8>{10, 20, 30, 200, 0, 0, 0, 0}));
    blend_reset();
}

}  // namespace
