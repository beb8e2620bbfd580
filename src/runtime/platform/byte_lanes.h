#pragma once
// Which vector lanes the CPU's byte loops (blur sums, additive copies) use: the widest the
// processor has unless told otherwise, so that tests can hold each to the plain loop.

namespace gm {

enum class ByteLanes { plain, sse2, avx2 };

ByteLanes byte_lanes();
// From now on; a processor without AVX2 keeps SSE2 for it. Returns the lanes in use before.
ByteLanes byte_lanes_use(ByteLanes lanes);

}  // namespace gm
