#pragma once
// Which vector lanes the CPU's byte loops (blur sums, additive copies) use: the widest the
// processor has unless told otherwise, so that tests can hold each to the plain loop. Loops
// without a form in 64-byte lanes take their 32-byte one under avx512.

#include <span>

namespace gm {

enum class ByteLanes { plain, sse2, avx2, avx512 };

ByteLanes byte_lanes();
// From now on; a processor without the lanes asked for keeps the widest it has below them.
// Returns the lanes in use before.
ByteLanes byte_lanes_use(ByteLanes lanes);
// Every set of lanes this processor can run, plain first.
std::span<const ByteLanes> byte_lanes_here();

}  // namespace gm
