#include "runtime/platform/byte_lanes.h"

namespace gm {

namespace {

ByteLanes widest() { return __builtin_cpu_supports("avx2") ? ByteLanes::avx2 : ByteLanes::sse2; }

ByteLanes lanes_in_use = widest();

}  // namespace

ByteLanes byte_lanes() { return lanes_in_use; }

ByteLanes byte_lanes_use(ByteLanes lanes) {
    const ByteLanes before = lanes_in_use;
    lanes_in_use = lanes == ByteLanes::avx2 ? widest() : lanes;
    return before;
}

}  // namespace gm
