#include "runtime/platform/warm_heap.h"

#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <vector>

namespace gm {

namespace {

// Pictures up to this size come from the heap, not from a mapping of their own that the kernel
// hands out fresh each time (and that freeing gives back); glibc allows no more.
constexpr size_t largest_in_heap = 32 << 20;
// Freed pages stay with the heap up to this much at its top, for the allocations that follow.
constexpr size_t kept_at_top = 64 << 20;
// The touchers share each block out in stripes this size.
constexpr size_t stripe = 64 << 10;
// Three threads touch the pages: the window's surface and the application surface are
// allocated a couple of milliseconds after start, and one thread alone takes about that long
// over a single picture's pages.
constexpr int touchers = 3;

// A new thread starts on its starter's core and may wait there a whole scheduler tick before
// the kernel moves it, or take the core from start-up: a toucher is made on any other core.
// False when there is no other core to make it on.
bool other_cores(const cpu_set_t& all, cpu_set_t& others) {
    const int here = sched_getcpu();
    if (here < 0) return false;
    others = all;
    CPU_CLR(here, &others);
    return CPU_COUNT(&others) > 0;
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
    cpu_set_t cores;                 // where the process may run: the touchers' too once started
    bool cores_known = false;
    std::vector<pthread_t> threads;
    pid_t owner = 0;                 // a child forked from the process has none of its threads
    ~Warming() {   // before the process ends, should pages still be being touched
        if (getpid() == owner)
            for (pthread_t t : threads) pthread_join(t, nullptr);
    }
};

void* touch_and_give_back(void* warming) {
    Warming& w = *static_cast<Warming*>(warming);
    if (w.cores_known) pthread_setaffinity_np(pthread_self(), sizeof w.cores, &w.cores);
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    size_t b = 0, first = 0;   // the block the stripe falls in, and that block's first stripe
    for (size_t s = w.next++;; s = w.next++) {
        while (b < w.count && s >= first + w.blocks[b].stripes) first += w.blocks[b++].stripes;
        if (b == w.count) return nullptr;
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
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(largest_in_heap));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kept_at_top));
    warming.blocks = std::make_unique<Block[]>(sizes.size());
    for (size_t size : sizes) {
        const size_t stripes = (size + stripe - 1) / stripe;
        if (stripes * stripe >= largest_in_heap) continue;   // mapped apart: freeing it would give its pages back
        auto* start = static_cast<char*>(std::malloc(stripes * stripe));
        if (!start) break;
        Block& block = warming.blocks[warming.count++];
        block.start = start;
        block.stripes = stripes;
        block.left = stripes;
    }
    if (warming.count == 0) return;
    warming.owner = getpid();
    warming.cores_known = sched_getaffinity(0, sizeof warming.cores, &warming.cores) == 0;
    pthread_attr_t attributes;
    const bool attributed = pthread_attr_init(&attributes) == 0;
    cpu_set_t elsewhere;
    if (attributed && warming.cores_known && other_cores(warming.cores, elsewhere))
        pthread_attr_setaffinity_np(&attributes, sizeof elsewhere, &elsewhere);
    for (int k = 0; k < touchers; ++k) {
        pthread_t thread;
        if (pthread_create(&thread, attributed ? &attributes : nullptr, touch_and_give_back, &warming) == 0)
            warming.threads.push_back(thread);
    }
    if (attributed) pthread_attr_destroy(&attributes);
    // No thread to touch them: the blocks go back untouched, as if never taken.
    if (warming.threads.empty())
        for (size_t b = 0; b < warming.count; ++b) std::free(warming.blocks[b].start);
}

}  // namespace gm
