#pragma once
// Start-up takes several megabytes of fresh heap before its first frame is shown (the window's
// surface, the application surface, the held copy of it, the loaded pictures), and the first
// touch of each fresh page costs a fault in the kernel, a few microseconds each. The pages are
// touched instead on threads of their own while SDL starts, and given to the heap a block at a
// time as each is ready, so that the allocations that follow find them already touched.

#include <cstddef>
#include <initializer_list>

namespace gm {

// Once a process: blocks of heap of these sizes touched, each given back whole once its pages
// are, in order. Allocations as large as whole pictures come from the heap from now on rather
// than from mappings of their own, so that they can be given these pages, and pages freed
// stay for the allocations that follow.
void heap_warm_up(std::initializer_list<size_t> sizes);

}  // namespace gm
