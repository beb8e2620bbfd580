#pragma once
// Where a picture of one colour is lit, and how far each texel lies from a change: enough to
// settle many pixels of a drawing of it from one texel (see texel_draw_cover).

#include <cstdint>
#include <vector>

namespace gm {

// A texel's byte: `lit_bit` set where it has alpha, and in the low bits its reach, how many
// texels along the longer of x and y lie between it and the nearest texel lit the other way
// (1: a neighbour, diagonals included, differs), at most `most_reach` (also when none differs).
// Every texel nearer than its reach is lit as it is.
inline constexpr uint8_t lit_bit = 0x80, reach_bits = 0x7F, most_reach = 0x7F;
std::vector<uint8_t> lit_reach(const uint32_t* rgba, int width, int height);

}  // namespace gm
