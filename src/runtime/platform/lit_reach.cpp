#include "runtime/platform/lit_reach.h"

#include <algorithm>
#include <cstddef>

namespace gm {

// A texel next to one lit the other way has reach 1; any other is one more than the least of
// its neighbours'. Two sweeps, down and back up, each taking the neighbours already swept,
// find that exactly for distances along the longer axis.
std::vector<uint8_t> lit_reach(const uint32_t* rgba, int width, int height) {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint8_t> lit(count), reach(count, most_reach);
    for (size_t i = 0; i < count; ++i) lit[i] = (rgba[i] & 0xFF) != 0;
    auto index = [width](int x, int y) { return static_cast<size_t>(y) * static_cast<size_t>(width) + x; };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, height - 1); ++ny)
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width - 1); ++nx)
                    if (lit[index(nx, ny)] != lit[index(x, y)]) reach[index(x, y)] = 1;
    auto take = [&](int x, int y, int dx, int dy) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= width || ny >= height) return;
        uint8_t& r = reach[index(x, y)];
        r = std::min(r, static_cast<uint8_t>(reach[index(nx, ny)] + 1));
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            take(x, y, -1, 0);
            take(x, y, -1, -1);
            take(x, y, 0, -1);
            take(x, y, 1, -1);
        }
    for (int y = height - 1; y >= 0; --y)
        for (int x = width - 1; x >= 0; --x) {
            take(x, y, 1, 0);
            take(x, y, 1, 1);
            take(x, y, 0, 1);
            take(x, y, -1, 1);
        }
    for (size_t i = 0; i < count; ++i) reach[i] |= lit[i] ? lit_bit : 0;
    return reach;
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
