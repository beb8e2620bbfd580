#include "runtime/platform/lit_reach.h"

#include <algorithm>
#include <cstddef>

namespace gm {

// A texel next to one lit the other way has reach 1; any other is one more than the least of
// its neighbours'. Two sweeps, down and back up, each taking the neighbours already swept,
// find that exactly for distances along the longer axis. The picture is worked with a border
// of one texel all round that is neither lit nor clear and never the nearest.
std::vector<uint8_t> lit_reach(const uint32_t* rgba, int width, int height) {
    const size_t w = static_cast<size_t>(width), pitch = w + 2, h = static_cast<size_t>(height);
    constexpr uint8_t neither = 2;
    std::vector<uint8_t> lit(pitch * (h + 2), neither), reach(pitch * (h + 2), most_reach);
    for (size_t y = 0; y < h; ++y)
        for (size_t x = 0; x < w; ++x) lit[(y + 1) * pitch + x + 1] = (rgba[y * w + x] & 0xFF) != 0;
    // Lit and clear differ by 1 (a neighbour in the border differs by 2 or 3).
    for (size_t y = 1; y <= h; ++y) {
        const uint8_t* __restrict up = lit.data() + (y - 1) * pitch;
        const uint8_t* __restrict at = up + pitch;
        const uint8_t* __restrict down = at + pitch;
        uint8_t* __restrict r = reach.data() + y * pitch;
        for (size_t x = 1; x <= w; ++x) {
            const uint8_t m = at[x];
            const bool differs = ((up[x - 1] ^ m) == 1) | ((up[x] ^ m) == 1) | ((up[x + 1] ^ m) == 1) |
                                 ((at[x - 1] ^ m) == 1) | ((at[x + 1] ^ m) == 1) | ((down[x - 1] ^ m) == 1) |
                                 ((down[x] ^ m) == 1) | ((down[x + 1] ^ m) == 1);
            r[x] = differs ? 1 : most_reach;
        }
    }
    // Each sweep takes a row's neighbours in the row swept before together, then the one before
    // it along the row in turn.
    auto sweep = [&](size_t y, size_t from_row) {
        const uint8_t* __restrict before = reach.data() + from_row * pitch;
        uint8_t* __restrict r = reach.data() + y * pitch;
        for (size_t x = 1; x <= w; ++x)
            r[x] = std::min<uint8_t>(r[x], static_cast<uint8_t>(std::min({before[x - 1], before[x], before[x + 1]}) + 1));
    };
    for (size_t y = 1; y <= h; ++y) {
        sweep(y, y - 1);
        uint8_t* r = reach.data() + y * pitch;
        for (size_t x = 1, last = r[0]; x <= w; ++x) r[x] = static_cast<uint8_t>(last = std::min<size_t>(r[x], last + 1));
    }
    for (size_t y = h; y >= 1; --y) {
        sweep(y, y + 1);
        uint8_t* r = reach.data() + y * pitch;
        for (size_t x = w, last = r[w + 1]; x >= 1; --x)
            r[x] = static_cast<uint8_t>(last = std::min<size_t>(r[x], last + 1));
    }
    std::vector<uint8_t> out(w * h);
    for (size_t y = 0; y < h; ++y)
        for (size_t x = 0; x < w; ++x) {
            const size_t i = (y + 1) * pitch + x + 1;
            out[y * w + x] = static_cast<uint8_t>(reach[i] | (lit[i] ? lit_bit : 0));
        }
    return out;
}

std::vector<uint8_t> reach_blocks(const std::vector<uint8_t>& reach, int width, int height) {
    const int wide = reach_blocks_wide(width), tall = reach_blocks_wide(height);
    std::vector<uint8_t> out(static_cast<size_t>(wide) * tall, most_reach);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t texel = reach[static_cast<size_t>(y) * width + x];
            uint8_t& block = out[static_cast<size_t>(y >> reach_block_shift) * wide + (x >> reach_block_shift)];
            block = static_cast<uint8_t>(std::min(block & reach_bits, texel & reach_bits) | (texel & lit_bit));
        }
    return out;
}

}  // namespace gm
