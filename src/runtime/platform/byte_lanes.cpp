/*
 * Asks the processor once, as the program's statics are set up, for its widest vector lanes, and
 * keeps that as a fixed ceiling beside a changeable choice that starts equal to it.
 */
#include "runtime/platform/byte_lanes.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace gm {

namespace {

bool has_avx512() {
    // 64-byte lanes of bytes and words, and the fused multiply-adds of word pairs.
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vnni");
}

ByteLanes widest() {
    if (has_avx512()) return ByteLanes::avx512;
    return __builtin_cpu_supports("avx2") ? ByteLanes::avx2 : ByteLanes::sse2;
}

const ByteLanes widest_here = widest();
ByteLanes lanes_in_use = widest_here;

constexpr std::array<ByteLanes, 4> every = {ByteLanes::plain, ByteLanes::sse2, ByteLanes::avx2, ByteLanes::avx512};

}  // namespace

ByteLanes byte_lanes() { return lanes_in_use; }

ByteLanes byte_lanes_use(ByteLanes lanes) {
    const ByteLanes before = lanes_in_use;
    // The enumerators ascend in width, so the smaller is the narrower: avx512 asked for where avx2
    // is the ceiling gives avx2.
    lanes_in_use = std::min(lanes, widest_here);
    return before;
}

// An enumerator's value is its index in `every`: avx2 is 2, so the span holds the first 3.
std::span<const ByteLanes> byte_lanes_here() { return {every.data(), static_cast<size_t>(widest_here) + 1}; }

}  // namespace gm
