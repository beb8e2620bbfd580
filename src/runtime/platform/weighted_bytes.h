#pragma once
// Bytes that are weighted sums of the same bytes of a few sources: out[i] = (32768 + the sum of
// weight × source[i]) >> 16, the weights in 65536ths, each below 32768 and summing to at most
// 65536 (so every sum fits its byte). Integer sums come out the same in any order, so the
// vector lanes give exactly the bytes of the plain loop.

#include <SDL.h>

#include <cstddef>
#include <span>

namespace gm {

struct WeightedSource {
    const Uint8* bytes;
    int weight;   // 0 .. 32767
};

// In the lanes byte_lanes() gives (see byte_lanes.h); they take this many sources at most,
// more are summed by the plain loop.
inline constexpr size_t weighed_sources_at_most = 18;
void weigh_bytes(std::span<const WeightedSource> sources, Uint8* out, size_t count);

}  // namespace gm
