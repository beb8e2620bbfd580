#include "runtime/platform/warm_heap.h"

#include <malloc.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace gm {

namespace {

// Pictures up to this size come from the heap, not from a mapping of their own that the kernel
// hands out fresh each time (and that freeing gives back); glibc allows no more.
constexpr int largest_in_heap = 32 << 20;
// Freed pages stay with the heap up to this much at its top, for the allocations that follow.
constexpr int kept_at_top = 64 << 20;
// The touchers share each block out in stripes this size.
constexpr size_t stripe = 64 << 10;
// Two threads touch the pages: the window's surface is allocated a couple of milliseconds
// after start, and one thread alone takes about that long over a picture's pages.
constexpr int touchers = 2;

// A new thread starts on its starter's core and may wait there a whole scheduler tick before
// the kernel moves it: a toucher leaves that core at once, or it would hold start-up back.
void leave_this_core() {
    cpu_set_t all;
    if (sched_getaffinity(0, sizeof all, &all) != 0) return;
    cpu_set_t others = all;
    const int here = sched_getcpu();
    if (here < 0) return;
    CPU_CLR(here, &others);
    if (CPU_COUNT(&others) == 0) return;
    sched_setaffinity(0, sizeof others, &others);
    sched_setaffinity(0, sizeof all, &all);   // free to go anywhere again, from the new core
}

struct Block {
    char* start = nullptr;
    size_t stripes = 0;
    std::atomic<size_t> left{0};   // stripes not yet touched
};

struct Warming {
    std::unique_ptr<Block[]> blocks;
    size_t count = 0;
    std::atomic<size_t> next{0};   // the next stripe, counted over the blocks in order
    std::vector<std::thread> threads;
    ~Warming() {   // before the process ends, should pages still be being touched
        for (std::thread& t : threads) t.join();
    }
};

void touch_and_give_back(Warming& w) {
    leave_this_core();
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    size_t b = 0, first = 0;   // the block the stripe falls in, and that block's first stripe
    for (size_t s = w.next++;; s = w.next++) {
        while (b < w.count && s >= first + w.blocks[b].stripes) first += w.blocks[b++].stripes;
        if (b == w.count) return;
        Block& block = w.blocks[b];
        volatile char* at = block.start + (s - first) * stripe;
        for (size_t i = 0; i < stripe; i += page) at[i] = 0;   // a write: a read maps the shared zero page
        // The last stripe touched gives the whole block to the heap it came from, in one
        // piece, for the next allocations there to take.
        if (--block.left == 0) std::free(block.start);
    }
}

}  // namespace

void heap_warm_up(std::initializer_list<size_t> sizes) {
    static Warming warming;
    if (warming.blocks) return;
    mallopt(M_MMAP_THRESHOLD, largest_in_heap);
    mallopt(M_TRIM_THRESHOLD, kept_at_top);
    warming.blocks = std::make_unique<Block[]>(sizes.size());
    for (size_t size : sizes) {
        const size_t stripes = (size + stripe - 1) / stripe;
        auto* start = static_cast<char*>(std::malloc(stripes * stripe));
        if (!start) break;
        Block& block = warming.blocks[warming.count++];
        block.start = start;
        block.stripes = stripes;
        block.left = stripes;
    }
    for (int k = 0; k < touchers; ++k) warming.threads.emplace_back(touch_and_give_back, std::ref(warming));
}

}  // namespace gm
