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

// The lanes take this many sources at most; more are summed by the plain loop.
inline constexpr size_t weighed_sources_at_most = 18;
void weigh_bytes(std::span<const WeightedSource> sources, Uint8* out, size_t count);

// Which lanes weigh_bytes uses from now on; a processor without AVX2 keeps SSE2 for it. Returns
// the lanes in use before. The widest the processor has are used unless told otherwise.
enum class ByteLanes { plain, sse2, avx2 };
ByteLanes weigh_bytes_use(ByteLanes lanes);

}  // namespace gm
