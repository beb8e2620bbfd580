#pragma once
// Where a picture of one colour is lit, and how far each texel lies from a change: enough to
// settle many pixels of a drawing of it from one look (see texel_draw_cover).

#include <cstdint>
#include <vector>

namespace gm {

// A texel's byte: `lit_bit` set where it has alpha, and in the low bits its reach, how many
// texels along the longer of x and y lie between it and the nearest texel lit the other way
// (1: a neighbour, diagonals included, differs), at most `most_reach` (also when none differs).
// Every texel nearer than its reach is lit as it is.
inline constexpr uint8_t lit_bit = 0x80, reach_bits = 0x7F, most_reach = 0x7F;
std::vector<uint8_t> lit_reach(const uint32_t* rgba, int width, int height);

// The least reach in each block of 4 x 4 texels (those past the picture's edges left out), small
// enough to stay in the cache, with `lit_bit` set where the block is lit: one whose least reach is
// 2 or more is all lit or all clear. Rows of blocks top to bottom, reach_blocks_wide(width) a row.
inline constexpr int reach_block_shift = 2;
inline int reach_blocks_wide(int width) { return (width + (1 << reach_block_shift) - 1) >> reach_block_shift; }
std::vector<uint8_t> reach_blocks(const std::vector<uint8_t>& reach, int width, int height);

}  // namespace gm
