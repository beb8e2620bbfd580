#pragma once
// A few worker threads, made once and kept for the run, that share out the rows of a picture:
// work whose rows depend on no other row comes out the same whichever thread takes which band.
// The calling thread works bands too, so a job finishes even while the workers are slow to wake
// on a busy machine.

#include <type_traits>

namespace gm {

// Threads at most (the caller included): a few, so as not to crowd the rest of the machine.
int worker_pool_size();
// How many threads take part from now on, clamped to 1 .. worker_pool_size(); 1 works every
// band on the caller, in order. Returns the number taking part before.
int worker_pool_use(int threads);

// A spread run is coming soon: the workers are called now, as waking them can take longer than
// the caller's work before the run. They wait for it awake a short while, then sleep again.
void worker_pool_wake();

using BandWork = void (*)(void* context, int first, int end);
// Calls work(context, first, end) for the bands [first, end) of `band_rows` rows that cover
// [0, rows), spread over the threads unless `spread` is false (waking them costs more than a
// small job), and returns once every band is done. Inside a band, a run works its bands on
// the spot, in order.
void worker_pool_run(int rows, int band_rows, BandWork work, void* context, bool spread);
// The same run in two halves, for a caller with work of its own meanwhile: start returns once
// the workers are called (a run that is not spread is worked whole there), and finish works the
// bands still left, then returns once every band is done. The context must last till then.
// One run at a time: a run or start finishes the one started before first.
void worker_pool_start(int rows, int band_rows, BandWork work, void* context, bool spread);
void worker_pool_finish();

// The same with any callable taking (first, end).
template <class Work>
void for_row_bands(int rows, int band_rows, Work&& work, bool spread = true) {
    using W = std::remove_reference_t<Work>;
    worker_pool_run(rows, band_rows, [](void* c, int first, int end) { (*static_cast<W*>(c))(first, end); },
                    const_cast<std::remove_const_t<W>*>(&work), spread);
}

}  // namespace gm
